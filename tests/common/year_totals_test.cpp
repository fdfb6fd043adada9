// SPDX-License-Identifier: GPL-3.0-or-later
// The year's totals: where each operation's amount goes.

#include <gtest/gtest.h>

#include <limits>

#include "common/chart.h"
#include "common/year_totals.h"
#include "platform/run_error.h"
#include "tests/support/exact_float.h"

namespace gestiva {
namespace {

TEST(YearTotals, AmountsGoToTheRoundedAccountOrToNone) {
    struct Case {
        float code;
        long long account;  // -1: no account of the table
    };
    const Case cases[] = {
        {2.0f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {1.49f, 1},
        {0.0f, 0},  // halves go to the even account
        {4.0f, 4},
        {4.5f, 4},
        {5.0f, -1},
        {-1.0f, -1},
        {1e30f, -1},  // 5 and beyond lie outside
        {-std::numeric_limits<float>::infinity(), -1},
        {-0.5f, 0},
        {0.5f, 0},
        {1.5f, 2},
        {0.49999997f, 0},
        {3.4999998f, 3},
        {-0.50000006f, -1},
        {std::numeric_limits<float>::quiet_NaN(), 0},  // no number: account 0, as roundWhole has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        YearTotals totals(4);
        totals.addOperation(c.code, 10.0f);
        totals.addOperation(c.code, -4.0f);
        totals.addOperation(c.code, 0.0f);
        EXPECT_EQ(totals.totalIncome(), 10.0f);
        EXPECT_EQ(totals.totalExpense(), 4.0f);
        for (long long i = 0; i <= 4; ++i) {
            EXPECT_EQ(totals.accountIncome(i), i == c.account ? 10.0f : 0.0f);
            EXPECT_EQ(totals.accountExpense(i), i == c.account ? 4.0f : 0.0f);
        }
        EXPECT_EQ(totals.unplacedIncome(), c.account < 0 ? 10.0f : 0.0f);
        EXPECT_EQ(totals.unplacedExpense(), c.account < 0 ? 4.0f : 0.0f);
    }
}

TEST(YearTotals, AccountsOutsideTheTableAreFailureNine) {
    YearTotals totals(3);
    for (long long i : {-1LL, 4LL}) {
        try {
            (void)totals.accountIncome(i);
            ADD_FAILURE() << "no failure for account " << i;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::BadIndex);
        }
    }
}

TEST(YearTotals, SharesAndAveragesRoundedOnceToSinglePrecision) {
    YearTotals totals(2);
    totals.addOperation(1, 3.0f);
    totals.addOperation(2, -1.0f);
    EXPECT_EQ(totals.expenseIncomeRatioPct(), static_cast<float>(100.0 / 3.0));
    EXPECT_EQ(totals.incomeSharePct(1), 100.0f);
    EXPECT_EQ(totals.expenseSharePct(2), 100.0f);
    EXPECT_EQ(totals.monthlyIncome(), 0.25f);
    EXPECT_EQ(totals.expenseSharePct(1), 0.0f);  // no expense on account 1
    EXPECT_EQ(totals.incomeSharePct(2), 0.0f);

    YearTotals empty(2);
    EXPECT_EQ(empty.expenseIncomeRatioPct(), 0.0f);  // divisor 0
    EXPECT_EQ(empty.incomeSharePct(1), 0.0f);
}

// A share is the part times 100 over the whole, formed in double and
// rounded to single precision once. Rounding the product first (working in
// float) moves about one share in ten by a unit in the last place.
TEST(PercentOf, ProductAndQuotientInDoubleRoundedOnce) {
    struct Case {
        float part;
        float whole;
        float percent;
    };
    const Case cases[] = {
        {8007.45f, 15167.16f, 52.7946587f},  // 52.7946548 when worked in float
        {5.55f, 17.22f, 32.229969f},         // 32.2299652 in float
        {10.73f, 12.3f, 87.2357635f},        // 87.2357712 in float
        {120.5f, 170.5f, 70.6744843f},
        {1.0f, 3.0f, 33.3333321f},
        {16777215.0f, 16777216.0f, 99.9999924f},
        {-50.0f, 400.0f, -12.5f},
        {250.0f, 250.0f, 100.0f},
        {3.0f, 0.0f, 0.0f},  // no whole: no share
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::longForm(c.part) + " of " + test::longForm(c.whole));
        EXPECT_SAME_FLOAT(percentOf(c.part, c.whole), c.percent);
    }
}

// The per-account sections end before the first account with neither
// name, whatever follows it (a quoted empty name in a chart edited by hand).
TEST(YearTotals, ListedAccountsStopAtTheFirstAccountWithoutNames) {
    ChartOfAccounts chart;
    chart.accountCount = 4;
    chart.incomeNames = {"Stipendio", "", "Regali"};
    chart.expenseNames = {"Affitto", "", "Spesa", "Auto"};
    EXPECT_EQ(listedAccounts(chart), 1);
    chart.expenseNames[1] = "Luce";
    EXPECT_EQ(listedAccounts(chart), 4);
    chart.accountCount = 2.5f;  // A = 2
    EXPECT_EQ(listedAccounts(chart), 2);
}

}  // namespace
}  // namespace gestiva
