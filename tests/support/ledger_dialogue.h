// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the tests that run the ledger's dialogues: the chart of
// accounts they start from, written out by hand, the March 992 month file
// of the reports and the keys that load it.

#include <string>

#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva::test_support {

// Income accounts 1 "Stipendio", 2 "Regali" (3 has no income name);
// expense accounts 1 "Affitto", 2 "Spesa", 3 "Auto"; three accounts,
// `maxOperations` operations a month at most.
inline std::string threeAccountChart(int maxOperations) {
    return " " + std::to_string(maxOperations) +
           "           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
           "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";
}

// The month of the report tests (a chart of 30 operations at most):
// opening balance 1000 and four operations:
//   0  day 1   income 1   18000  "Stipendio marzo"     balance 19000
//   1  day 3   expense 1  -2000  "Affitto"             balance 17000
//   2  day 10  income 2    2000  "Regalo della nonna"  balance 19000
//   3  day 15  expense 3  -1000  "Benzina"             balance 18000
// Its results: income 20000, expense 3000, ratios 15 % and 666.6667 %,
// net 17000, real growth 17, growth rate 1700 %, growth 3.4; the final
// balance stored is an old one (12345). Per account: income 18000 (90 %)
// and 2000 (10 %); expense 2000 (66.66667 %), 0 and 1000 (33.33333 %).
inline const std::string march992File =
    " 20000 \r 3000 \r 15 \r 666.6667 \r 17000 \r 17 \r 1700 \r 3.4 \r 12345 \r\n"
    " 18000 \r 2000 \r 90 \r 66.66667 \r\n"
    " 2000 \r 0 \r 10 \r 0 \r\n"
    " 0 \r 1000 \r 0 \r 33.33333 \r\n"
    " 1000 \r\n"
    " 1 \r 1 \rStipendio marzo\r 18000 \r 19000 \r\n"
    " 3 \r 1 \rAffitto\r-2000 \r 17000 \r\n"
    " 10 \r 2 \rRegalo della nonna\r 2000 \r 19000 \r\n"
    " 15 \r 3 \rBenzina\r-1000 \r 18000 \r\n";

// From the main menu: load CA992M03.CCA from the current directory
// through the entry sub-menu, and stay in that sub-menu.
inline const std::string loadMarch992 = keys::ledger::loadMonth("3", "992");

}  // namespace gestiva::test_support
