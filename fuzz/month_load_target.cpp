// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's load of a month file, run as the user runs it: the file is
// loaded from the entry sub-menu and saved again under its own name, then
// a few more keys from the input use what was loaded (listing, correction,
// balance, save). Whatever the file holds, the ledger ends a run only by
// itself or by running out of keys, and every month file it writes reads
// back.
//
// Input: one byte for the chart's accounts (0..7), one for its operations
// (0..63), one for the count of extra keys (0..31), the keys, the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chart_for_input.h"
#include "ledger/program.h"
#include "program_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int accounts = data[0] % 8;
    const int operations = data[1] % 64;
    const std::size_t keyCount = std::min<std::size_t>(data[2] % 32, size - 3);
    const std::string_view keys(reinterpret_cast<const char*>(data + 3), keyCount);
    const std::string_view file(reinterpret_cast<const char*>(data + 3 + keyCount), size - 3 - keyCount);

    ScriptedRun& run = fuzz::freshRun();
    run.writeFile("GEN.ASC", fuzz::chartText(accounts, operations));
    run.writeFile("CA992M03.CCA", file);
    run.keys(
        "16{ENTER}3{ENTER}992{ENTER}"
        "5S");
    fuzz::typeBytes(run, keys);
    fuzz::checkEnd(run.run(ledger::run), false);
    fuzz::checkWrittenMonthFiles(run, accounts, operations, file);
    return 0;
}
