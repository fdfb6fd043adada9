// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Failures that name their file: a file missing, damaged, not a regular
// file or one that cannot be replaced is reported with its name under the
// failure text ("File: GEN.ASC"), and a missing chart of accounts with
// where the default one is installed and how to copy it.

#include <string_view>
#include <utility>

#include "platform/machine.h"
#include "platform/run_error.h"

namespace gestiva {

// Names `name` as the file of the failure (see RunError::nameFile), with
// the advice for a missing chart of accounts.
void nameFailedFile(RunError& error, std::string_view name);

// Runs `work` on the file `name`: a failure it raises names that file.
template <class Work>
decltype(auto) onFile(std::string_view name, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (RunError& error) {
        nameFailedFile(error, name);
        throw;
    }
}

// Machine::step at `place` for work on the file `name` (a text that lives
// through the step: each try names the file it holds then, which the error
// screen may have changed).
template <class Name, class Work>
void fileStep(Machine& m, int place, const Name& name, Work&& work) {
    m.step(place, [&] { onFile(std::string_view(name), work); });
}

}  // namespace gestiva
