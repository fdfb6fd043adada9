// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typed answers of the ledger's dialogues: the answer in bright white
// after a prompt in light grey, and the field of an operation typed in
// black on light grey.

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace gestiva::ledger {

// Reads a line typed in bright white after the prompt already printed,
// then sets light grey again. With stayOnLine the cursor stays after the
// typed text (readTypedLine).
std::string readAnswer(Machine& m, bool stayOnLine = false);

// One field of an operation, in the entry and the correction: the prompt in
// light grey on blue, the typed text in black on light grey, then back to
// light grey on blue on the next row.
std::string askOperationField(Machine& m, std::string_view prompt);

}  // namespace gestiva::ledger
