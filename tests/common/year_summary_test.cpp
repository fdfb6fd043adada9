// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a yearly summary: its rows per account and every share
// and average to the last bit.

#include "common/year_summary.h"

#include <gtest/gtest.h>

#include "tests/support/exact_float.h"

namespace gestiva {
namespace {

// A half of a row exists when the account has a name on that side, so account 2 has no expense
// half and account 3 no income half.
TEST(YearSummary, RowsHalvesSharesAndAveragesOfTheTotals) {
    ChartOfAccounts chart;
    chart.accountCount = 5;
    chart.incomeNames = {"Stipendio", "Affitti", "", "", "Regali"};
    // Account 4 has no name: the rows end at 3, before account 5.
    chart.expenseNames = {"Casa", "", "Spesa", "", "Auto"};
    YearTotals totals(5);
    // The sign picks the side: account 1 receives 8007.45 as income and, from -10.73, an expense
    // kept as positive 10.73.
    totals.addOperation(1, 8007.45f);
    totals.addOperation(2, 7159.71f);
    totals.addOperation(1, -10.73f);
    totals.addOperation(3, -1.57f);
    const YearSummary s = summariseYear(totals, chart);

    EXPECT_SAME_FLOAT(s.totalIncome, 15167.1602f);
    // Adding 10.73 and 1.57 in single precision gives the float just below 12.3f. The shares
    // divide by this sum, which is why account 1 has 87.2357712 and not the 87.2357635 that 12.3f
    // would give.
    EXPECT_SAME_FLOAT(s.totalExpense, 12.2999992f);
    EXPECT_SAME_FLOAT(s.expenseIncomeRatioPct, 0.0810962543f);
    // The averages divide by 12 regardless of how many months were read: 15167.16 / 12 = 1263.93.
    EXPECT_SAME_FLOAT(s.monthlyIncome, 1263.93005f);
    EXPECT_SAME_FLOAT(s.monthlyExpense, 1.02499998f);

    struct Row {
        bool income;
        const char* incomeName;
        float incomeAmount;
        float incomeShare;
        bool expense;
        const char* expenseName;
        float expenseAmount;
        float expenseShare;
    };
    const Row rows[] = {
        {true, "Stipendio", 8007.45f, 52.7946587f, true, "Casa", 10.73f, 87.2357712f},
        {true, "Affitti", 7159.71f, 47.2053413f, false, "", 0, 0},
        {false, "", 0, 0, true, "Spesa", 1.57f, 12.7642288f},
    };
    // Fatal on a mismatch, because the loop indexes s.accounts by the length of rows.
    ASSERT_EQ(s.accounts.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(::testing::Message() << "account " << i + 1);
        const YearAccountRow& got = s.accounts[i];
        const Row& want = rows[i];
        EXPECT_EQ(got.account, static_cast<long long>(i + 1));
        // These two checks must stop the test, since the halves are dereferenced below.
        ASSERT_EQ(got.income.has_value(), want.income);
        ASSERT_EQ(got.expense.has_value(), want.expense);
        if (want.income) {
            EXPECT_EQ(got.income->name, want.incomeName);
            EXPECT_SAME_FLOAT(got.income->amount, want.incomeAmount);
            EXPECT_SAME_FLOAT(got.income->sharePct, want.incomeShare);
        }
        if (want.expense) {
            EXPECT_EQ(got.expense->name, want.expenseName);
            EXPECT_SAME_FLOAT(got.expense->amount, want.expenseAmount);
            EXPECT_SAME_FLOAT(got.expense->sharePct, want.expenseShare);
        }
    }
}

// Without any month file every figure is 0 and the rows are still listed.
TEST(YearSummary, NothingReadGivesZeroShares) {
    ChartOfAccounts chart;
    chart.accountCount = 1;
    chart.incomeNames = {"Stipendio"};
    chart.expenseNames = {"Casa"};
    const YearSummary s = summariseYear(YearTotals(1), chart);
    // With no income the divisor is 0, and the ratio is defined as 0 instead of NaN.
    EXPECT_EQ(s.expenseIncomeRatioPct, 0.0f);
    ASSERT_EQ(s.accounts.size(), 1u);
    // Both halves are present although nothing was booked, because they follow the names and not
    // the amounts.
    EXPECT_EQ(s.accounts[0].income->sharePct, 0.0f);
    EXPECT_EQ(s.accounts[0].expense->sharePct, 0.0f);
}

}  // namespace
}  // namespace gestiva
