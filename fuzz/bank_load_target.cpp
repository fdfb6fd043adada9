// SPDX-License-Identifier: GPL-3.0-or-later
// BANCA's load of a bank file, run as the user runs it: the file is
// loaded from the main menu (which reads it, makes the table and runs the
// interest calculation over it) and saved as account 2, then a few more
// keys from the input use what was loaded (statement, correction, save).
// Whatever the file holds, the program ends a run only by itself, by
// running out of keys, or by the "STOP" answer of its error screen; and a
// bank file it wrote reads back.
//
// Input: one byte for the count of extra keys (0..31), the keys, the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/bank_file.h"
#include "bank/program.h"
#include "program_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t keyCount = std::min<std::size_t>(data[0] % 32, size - 1);
    const std::string_view keys(reinterpret_cast<const char*>(data + 1), keyCount);
    const std::string_view file(reinterpret_cast<const char*>(data + 1 + keyCount), size - 1 - keyCount);

    ScriptedRun& run = fuzz::freshRun();
    run.writeFile("C0010026.ASC", file);
    // Load (rate and tax kept), then save as account 2.
    run.keys(
        "1{WAIT}26{ENTER}1{ENTER}{ENTER}"
        "{ENTER}{ENTER}k"
        "2{WAIT}26{ENTER}2{ENTER}{ENTER}k");
    fuzz::typeBytes(run, keys);
    const RunResult result = run.run(bank::run);
    // "STOP" on the error screen ends the program with its failure number.
    if (result.end == RunEnd::Unhandled && run.screenText().find("Break!!") == std::string::npos) std::abort();
    for (const char* name : {"C0010026.ASC", "C0020026.ASC"}) {
        if (!run.fileExists(name)) continue;
        const std::string bytes = run.readFile(name);
        if (bytes == file) continue;
        try {
            (void)parseBankFile(bytes);
        } catch (const RunError&) {
            std::abort();
        }
    }
    return 0;
}
