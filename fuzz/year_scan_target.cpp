// SPDX-License-Identifier: GPL-3.0-or-later
// The year scan of month files, as the year-end summary makes it: every
// month of the year read under the chart in hand and added up, then the
// report printed. Whatever a month file holds, the program ends by itself
// or with the final report of a failure number.
//
// Input: one byte for the chart's accounts (0..7), one for its operations
// (0..63), one for the month the file is (1..12), then the file; a second
// month file follows after the bytes "\x1a\x1a\x1a" when they occur.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "year_input.h"
#include "common/month_file.h"
#include "program_input.h"
#include "summary/summary.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int accounts = data[0] % 8;
    const int operations = data[1] % 64;
    const int month = data[2] % 12 + 1;
    std::string_view files(reinterpret_cast<const char*>(data + 3), size - 3);

    ScriptedRun& run = fuzz::freshRun();
    fuzz::writeYearFiles(run, accounts, operations, month, files);
    run.keys("992{ENTER} ");
    fuzz::checkEnd(run.run(summary::run), true);
    return 0;
}
