// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder of the year-scan targets: a well-formed chart and one or two
// month files of the year 992 taken from the fuzz input. The input's bytes
// are the first file, up to three Ctrl-Z bytes in a row, then the second,
// written as the following month.

#include <string>
#include <string_view>

#include "chart_for_input.h"
#include "common/month_file.h"
#include "platform/scripted.h"

namespace gestiva::fuzz {

inline void writeYearFiles(ScriptedRun& run, int accounts, int operations, int month, std::string_view files) {
    std::string_view first = files, second;
    if (const std::size_t cut = files.find("\x1a\x1a\x1a"); cut != std::string_view::npos) {
        first = files.substr(0, cut);
        second = files.substr(cut + 3);
    }
    run.writeFile("GEN.ASC", chartText(accounts, operations));
    run.writeFile(monthFileName("992", std::to_string(month)), first);
    if (!second.empty()) run.writeFile(monthFileName("992", std::to_string(month % 12 + 1)), second);
}

}  // namespace gestiva::fuzz
