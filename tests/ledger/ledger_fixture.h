// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixtures of the ledger's tests: the three-account chart, the month
// files written by hand (a small month, the March 992 of the reports, long
// months, months built from a list of operations), the keys that load
// them, and the text searches.

#include <string>
#include <vector>

#include "common/numbers.h"
#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/ledger_dialogue.h"
#include "tests/support/text_search.h"

namespace gestiva::ledger::testing {

using test_support::contains;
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

// The month of the report tests (see tests/support/ledger_dialogue.h).
inline const std::string& marchFile = test_support::march992File;
inline const char* marchFileName = "CA992M03.CCA";

// From the main menu: load the March file through the entry sub-menu.
inline const std::string& loadMarch = test_support::loadMarch992;
// From the entry sub-menu to the monthly-reports sub-menu.
inline const std::string toMonthlyMenu =
    test_support::keys::ledger::entryMenu::Back + test_support::keys::ledger::mainMenu::MonthlyMenu;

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

// One operation record as the ledger writes it: every field followed by a
// carriage return, the record by a line feed. Numbers are given as they
// stand in the file (" 2000 ", "-50 ").
struct Record {
    std::string date, code, note, amount, balance;
};

// A month file of the three-account chart for the annual functions: the
// results (only the fifth, income less expense, matters there), three
// account rows, the opening balance and the records.
inline std::string monthFile(const std::string& netBalance, const std::string& opening,
                             const std::vector<Record>& records) {
    std::string file = " 0 \r 0 \r 0 \r 0 \r" + netBalance + "\r 0 \r 0 \r 0 \r 0 \r\n";
    for (int i = 0; i < 3; ++i) file += " 0 \r 0 \r 0 \r 0 \r\n";
    file += opening + "\r\n";
    for (const Record& r : records)
        file += r.date + "\r" + r.code + "\r" + r.note + "\r" + r.amount + "\r" + r.balance + "\r\n";
    return file;
}

}  // namespace gestiva::ledger::testing
