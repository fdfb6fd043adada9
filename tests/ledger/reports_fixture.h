#pragma once
// The month the report tests start from: a chart of three accounts and
// the March 992 month file, both written by hand, and the keys that load
// it and open the sub-menus.

#include <string>

#include "common/numbers.h"
#include "tests/support/ledger_dialogue.h"

namespace gestiva::ledger::testing {

// The three-account chart, 30 operations a month at most unless told.
inline std::string reportsChart(int maxOperations = 30) { return test_support::threeAccountChart(maxOperations); }

// Opening balance 1000 and four operations:
//   0  day 1   income 1   18000  "Stipendio marzo"     balance 19000
//   1  day 3   expense 1  -2000  "Affitto"             balance 17000
//   2  day 10  income 2    2000  "Regalo della nonna"  balance 19000
//   3  day 15  expense 3  -1000  "Benzina"             balance 18000
// Its results: income 20000, expense 3000, ratios 15 % and 666.6667 %,
// net 17000, real growth 17, growth rate 1700 %, growth 3.4; the final
// balance stored is an old one (12345). Per account: income 18000 (90 %)
// and 2000 (10 %); expense 2000 (66.66667 %), 0 and 1000 (33.33333 %).
inline const std::string marchFile =
    " 20000 \r 3000 \r 15 \r 666.6667 \r 17000 \r 17 \r 1700 \r 3.4 \r 12345 \r\n"
    " 18000 \r 2000 \r 90 \r 66.66667 \r\n"
    " 2000 \r 0 \r 10 \r 0 \r\n"
    " 0 \r 1000 \r 0 \r 33.33333 \r\n"
    " 1000 \r\n"
    " 1 \r 1 \rStipendio marzo\r 18000 \r 19000 \r\n"
    " 3 \r 1 \rAffitto\r-2000 \r 17000 \r\n"
    " 10 \r 2 \rRegalo della nonna\r 2000 \r 19000 \r\n"
    " 15 \r 3 \rBenzina\r-1000 \r 18000 \r\n";

inline const char* marchFileName = "CA992M03.CCA";

// From the main menu: load the March file through the entry sub-menu.
inline const std::string& loadMarch = test_support::loadMarch992;
// From the entry sub-menu to the monthly-reports sub-menu.
inline const std::string toMonthlyMenu = "02";

// Results all zero, `accounts` zero account rows, opening balance 0, then
// `count` income operations of account 1: day n + 1, note "op n", amount
// 10 (n + 1), balance the running sum.
inline std::string longMonthFile(int count, int accounts = 3) {
    std::string text = " 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n";
    for (int k = 0; k < accounts; ++k) text += " 0 \r 0 \r 0 \r 0 \r\n";
    text += " 0 \r\n";
    float balance = 0;
    for (int n = 0; n < count; ++n) {
        const float amount = static_cast<float>(10 * (n + 1));
        balance += amount;
        text += plainNumber(n + 1) + "\r 1 \rop " + std::to_string(n) + "\r" + plainNumber(amount) + "\r" +
                plainNumber(balance) + "\r\n";
    }
    return text;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace gestiva::ledger::testing
