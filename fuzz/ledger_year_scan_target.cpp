// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's annual functions over month files: the annual summary, the
// year listing by account and the month-end balances read every month
// file of a range of 992 under the chart in hand. Whatever a month file
// holds, the ledger ends a run only by itself or by running out of keys.
//
// Input: one byte for the chart's accounts (0..7), one for its operations
// (0..63), one choosing the function (bits 0-1: summary, listing,
// balances), the print flag (bit 2) and the month of the file (bits 4-7,
// taken modulo 12), one for the count of extra keys (0..31), the keys,
// the file; a second month file (the next month) follows after the bytes
// "\x1a\x1a\x1a" when they occur.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "year_input.h"
#include "common/month_file.h"
#include "ledger/program.h"
#include "program_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int accounts = data[0] % 8;
    const int operations = data[1] % 64;
    const char function = "234"[data[2] % 4 % 3];
    const bool printing = (data[2] & 4) != 0;
    const int month = (data[2] >> 4) % 12 + 1;
    const std::size_t keyCount = std::min<std::size_t>(data[3] % 32, size - 4);
    const std::string_view keys(reinterpret_cast<const char*>(data + 4), keyCount);
    std::string_view files(reinterpret_cast<const char*>(data + 4 + keyCount), size - 4 - keyCount);

    ScriptedRun& run = fuzz::freshRun();
    fuzz::writeYearFiles(run, accounts, operations, month, files);
    // The function, the print flag, the whole year 992.
    run.keys(std::string("3") + function + (printing ? "s" : "n") + "992{ENTER}{ENTER}{ENTER}{ENTER}");
    fuzz::typeBytes(run, keys);
    // Keys for the pauses of the reports.
    run.keys("                    ");
    fuzz::checkEnd(run.run(ledger::run), false);
    return 0;
}
