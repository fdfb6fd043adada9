// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of accounts read from any bytes: a hand-edited or damaged
// "GEN.ASC" either reads or raises a failure number, and a chart that reads
// gives every name within its bounds and refuses the others with 9.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/chart.h"
#include "platform/run_error.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)chartHoldsNoData(bytes);
    ChartOfAccounts chart;
    try {
        chart = readChartText(bytes);
    } catch (const RunError&) {
        return 0;
    }
    const long long a = chart.accounts();
    if (a < 0) std::abort();
    if (static_cast<long long>(chart.incomeNames.size()) > a || static_cast<long long>(chart.expenseNames.size()) > a)
        std::abort();
    (void)chart.operations();
    // Every account of the lists, and one on each side of them.
    const long long held = static_cast<long long>(std::max(chart.incomeNames.size(), chart.expenseNames.size()));
    for (long long k = 0; k <= held + 1; ++k) {
        try {
            (void)chart.incomeName(k);
            (void)chart.expenseName(k);
            if (k < 1 || k > a) std::abort();  // outside the bounds must be refused
        } catch (const RunError& e) {
            if (e.number() != err::BadIndex || (k >= 1 && k <= a)) std::abort();
        }
    }
    return 0;
}
