// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a program of the suite once per fuzz input: one scripted machine
// kept for the whole fuzzing process (a new temporary folder for every
// input would cost more than the run itself), its folder emptied, its
// printer output dropped and its keys replaced before each run.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/month_file.h"
#include "platform/scripted.h"

namespace gestiva::fuzz {

inline ScriptedRun& freshRun() {
    static ScriptedRun run;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir())) std::filesystem::remove_all(entry.path());
    if (auto* capture = dynamic_cast<CapturePrinterSink*>(&run.machine().printer().sink())) capture->clear();
    while (run.frontEnd().keysLeft() > 0) (void)run.frontEnd().waitKey(run.screen());
    return run;
}

// Each byte typed as the character it is.
inline void typeBytes(ScriptedRun& run, std::string_view bytes) {
    for (unsigned char c : bytes) run.frontEnd().push(Key::character(c));
}

// A program with an error screen ends a run only by itself, by running out
// of keys or by starting another program: a failure number or a "back to
// the menu" that escapes it is a fault. `finalReportAllowed`: a program
// without an error screen, which ends on a failure with its final report.
inline void checkEnd(const RunResult& result, bool finalReportAllowed) {
    if (result.end == RunEnd::Unhandled && (!finalReportAllowed || result.errorNumber <= 0)) std::abort();
}

// Every month file in the run's folder whose bytes are not `untouched`
// (one the program wrote) must read back under a chart of `accounts`
// accounts and `operations` operations: its results, every account row,
// the opening balance, then whole operation records, at most N + 1.
inline void checkWrittenMonthFiles(ScriptedRun& run, long long accounts, long long operations,
                                   std::string_view untouched) {
    for (const auto& entry : std::filesystem::directory_iterator(run.dir())) {
        const std::string name = entry.path().filename().string();
        if (!matchesPattern(name, "*.CCA")) continue;
        const std::string bytes = run.readFile(name);
        if (bytes == untouched) continue;
        try {
            MonthFileReader in(bytes);
            if (in.holdsNoData()) std::abort();
            if (!readMonthFileHead(in, accounts).complete) std::abort();
            (void)in.number();
            for (long long n = 0; !in.atEnd(); ++n) {
                if (n > operations) std::abort();
                (void)readOperationRecord(in);
            }
        } catch (const RunError&) {
            std::abort();
        }
    }
}

}  // namespace gestiva::fuzz
