#pragma once
// Shared pieces of the ledger's dialogue tests: the three-account chart,
// a small month file written by hand, the keys that load it and the screen
// search.

#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/ledger_dialogue.h"

namespace gestiva::ledger::testing {

using test_support::loadMarch992;
using test_support::screenHas;

// The three-account chart, 300 operations a month at most unless told.
inline std::string chartText(int maxOperations = 300) { return test_support::threeAccountChart(maxOperations); }

// The month: opening balance 1000; day 1 income 1 "Stipendio" 2000; day 5
// expense 3 "Benzina" -50; day 6 expense 2 "Spesa" -120.5; its balance
// computed: income 2000, expense 170.5, expense/income 8.525 %,
// income/expense 200000 / 170.5 = 1173.021 %, net 1829.5, real growth
// 1.8295, growth rate 182.95 %, growth .3659, final 2829.5; per account
// the income of 1 is 100 %, the expenses of 2 and 3 are 12050 / 170.5 =
// 70.67448 % and 5000 / 170.5 = 29.32551 % in single precision.
inline const std::string smallMonthFile =
    " 2000 \r 170.5 \r 8.525 \r 1173.021 \r 1829.5 \r 1.8295 \r 182.95 \r .3659 \r 2829.5 \r\n"
    " 2000 \r 0 \r 100 \r 0 \r\n"
    " 0 \r 120.5 \r 0 \r 70.67448 \r\n"
    " 0 \r 50 \r 0 \r 29.32551 \r\n"
    " 1000 \r\n"
    " 1 \r 1 \rStipendio\r 2000 \r 3000 \r\n"
    " 5 \r 3 \rBenzina\r-50 \r 2950 \r\n"
    " 6 \r 2 \rSpesa\r-120.5 \r 2829.5 \r\n";

}  // namespace gestiva::ledger::testing
