// SPDX-License-Identifier: GPL-3.0-or-later
// "GEN.ASC" as every program that reads it reads it: REGMESE at start-up
// (then its account list and a new month), SINTESI over a year with one
// month file, and CONTIGEN's update (which copies it) and its listing.
// Whatever the chart holds (counts too large for memory, negative or not
// whole, names missing), each program ends a run only by itself, by
// running out of keys or (SINTESI) with the final report of a failure.
//
// Input: one byte choosing the program (modulo 4), then the chart's bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charteditor/program.h"
#include "ledger/program.h"
#include "program_input.h"
#include "summary/summary.h"

using namespace gestiva;

namespace {

// A month with three operations on accounts 1 to 3 under a chart of any
// size.
constexpr std::string_view monthFile =
    " 2000 \r 170.5 \r 8.525 \r 1173.021 \r 1829.5 \r 1.8295 \r 182.95 \r .3659 \r 2829.5 \r\n"
    " 2000 \r 0 \r 100 \r 0 \r\n"
    " 1000 \r\n"
    " 1 \r 1 \rStipendio\r 2000 \r 3000 \r\n"
    " 5 \r 3 \rBenzina\r-50 \r 2950 \r\n"
    " 6 \r 2 \rSpesa\r-120.5 \r 2829.5 \r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view chart(reinterpret_cast<const char*>(data + 1), size - 1);
    ScriptedRun& run = fuzz::freshRun();
    run.writeFile("GEN.ASC", chart);
    run.writeFile("CA992M03.CCA", monthFile);
    switch (data[0] % 4) {
        case 0:
            // The account list, a new month with one operation, its listing.
            run.keys(
                "31     "
                "0"
                "111000{ENTER}1{ENTER}1{ENTER}x{ENTER}20{ENTER}{ENTER}nn"
                "14{ENTER}{ENTER}n    ");
            fuzz::checkEnd(run.run(ledger::run), false);
            break;
        case 1:
            run.keys("992{ENTER} ");
            fuzz::checkEnd(run.run(summary::run), true);
            break;
        case 2:
            // Every value and name kept, then no additions.
            run.keys("2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}N");
            fuzz::checkEnd(run.run(charteditor::run), false);
            break;
        default:
            run.keys("3N1          ");
            fuzz::checkEnd(run.run(charteditor::run), false);
            break;
    }
    return 0;
}
