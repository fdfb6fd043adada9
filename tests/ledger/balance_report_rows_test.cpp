// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the balance report: its title from the file name, the
// rows of each side up to the first unnamed account, and the total of the
// balance page worked out in single precision.

#include "ledger/balance_report_rows.h"

#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "tests/support/exact_float.h"

namespace gestiva::ledger {
namespace {

TEST(BalanceReportRows, TitleFromTheMonthFileName) {
    struct Case {
        const char* fileName;
        const char* monthName;  // as the names stand, nine characters
        float year;
    };
    const Case cases[] = {
        {"CA991M03.CCA", "MARZO    ", 1991},
        {"B:CA005M12.CCA", "DICEMBRE ", 2005},  // the drive is left out
        {"CA991M1.CCA", "GENNAIO  ", 1991},     // "1." is read as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const BalanceTitle title = balanceTitle(c.fileName);
        EXPECT_EQ(title.monthName, c.monthName);
        EXPECT_EQ(title.year, c.year);
    }
}

TEST(BalanceReportRows, SidesStopAtTheFirstUnnamedAccount) {
    ScriptedRun run;
    Ledger ledger(run.machine());
    ChartOfAccounts chart;
    chart.maxOperations = 5;
    chart.accountCount = 3;
    chart.incomeNames = {"Stipendio", "Affitti", "Interessi"};
    chart.expenseNames = {"Casa", "", "Auto"};
    makeTables(ledger, chart);
    MonthLedger& month = ledger.month;
    BalanceResult& r = month.results;
    month.fileName = " ";  // entered, never named: no title
    month.openingBalance = 0.1f;
    r.totalIncome = 15167.16f;
    r.totalExpense = 0.2f;
    r.accountIncome = {0, 8007.45f, 7159.71f, 0};
    r.accountIncomePct = {0, 52.7946587f, 47.2053413f, 0};
    r.accountExpense = {0, 0.2f, 0, 0};
    r.accountExpensePct = {0, 100, 0, 0};
    r.expenseIncomePct = 1;
    r.growth = 7;

    const BalanceReportRows rows = balanceReportRows(ledger);
    EXPECT_FALSE(rows.title.has_value());
    ASSERT_EQ(rows.income.rows.size(), 3u);
    EXPECT_EQ(rows.income.rows[1].account, 2);
    EXPECT_EQ(rows.income.rows[1].name, "Affitti");
    EXPECT_SAME_FLOAT(rows.income.rows[0].sharePct, 52.7946587f);
    EXPECT_SAME_FLOAT(rows.income.total, 15167.16f);
    ASSERT_EQ(rows.expense.rows.size(), 1u);  // "Auto" stands after an unnamed account
    EXPECT_EQ(rows.expense.rows[0].name, "Casa");
    EXPECT_SAME_FLOAT(rows.expense.rows[0].amount, 0.2f);
    // 15167.16 - 0.2 rounds to 15166.96, then + 0.1 to 15167.0596.
    EXPECT_SAME_FLOAT(rows.total, 15167.0596f);
    EXPECT_EQ(rows.ratios, (std::array<float, 6>{1, 0, 0, 0, 0, 7}));

    month.fileName = "CA991M02.CCA";
    ASSERT_TRUE(balanceReportRows(ledger).title.has_value());
    EXPECT_EQ(balanceReportRows(ledger).title->monthName, "FEBBRAIO ");
}

}  // namespace
}  // namespace gestiva::ledger
