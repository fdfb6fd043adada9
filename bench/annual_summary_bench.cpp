// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's annual summary over ranges of one to ten years of full month
// files (every slot of the month used). The time per operation read should
// stay the same whatever the number of years: the summary reads each file
// once, from start to end.

#include <benchmark/benchmark.h>

#include <string>

#include "common/numbers.h"
#include "ledger/program.h"
#include "platform/scripted.h"

namespace gestiva::ledger {
namespace {

constexpr int Operations = 300;  // the chart's most operations a month; slots 0 .. 300

std::string chart() {
    return " " + std::to_string(Operations) +
           "           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
           "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";
}

std::string fullMonth() {
    std::string file = " 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n";
    for (int i = 0; i < 3; ++i) file += " 0 \r 0 \r 0 \r 0 \r\n";
    file += " 1000 \r\n";
    float balance = 1000;
    for (int s = 0; s <= Operations; ++s) {
        const float amount = (s % 3 == 0) ? 125.5f : -(10.0f + static_cast<float>(s % 7));
        balance = balance + amount;
        file += plainNumber(s % 28 + 1) + "\r" + plainNumber(s % 3 + 1) + "\rOperazione numero " + std::to_string(s) +
                "\r" + plainNumber(amount) + "\r" + plainNumber(balance) + "\r\n";
    }
    return file;
}

void AnnualSummary(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const std::string month = fullMonth();
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedRun run;
        run.writeFile("GEN.ASC", chart());
        for (int year = 990; year < 990 + years; ++year)
            for (int m = 1; m <= 12; ++m)
                run.writeFile("CA" + std::to_string(year) + "M" + (m < 10 ? "0" : "") + std::to_string(m) + ".CCA",
                              month);
        // Annual summary with the print flag on (no key pauses), the whole
        // range; the run ends when the sub-menu waits for a key.
        run.keys("32s990{ENTER}1{ENTER}" + std::to_string(990 + years - 1) + "{ENTER}12{ENTER}");
        state.ResumeTiming();
        run.run(ledger::run);
    }
    state.SetItemsProcessed(state.iterations() * years * 12 * (Operations + 1));
}
BENCHMARK(AnnualSummary)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gestiva::ledger
