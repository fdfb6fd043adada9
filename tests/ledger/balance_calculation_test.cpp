// SPDX-License-Identifier: GPL-3.0-or-later
// The month's balance as a calculation: the consistency check that decides
// the working pass, the zero totals, the percentages and the growth rules,
// over small months built by hand.

#include "common/month_balance.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/exact_float.h"

namespace gestiva::ledger {
namespace {

struct Op {
    float date;
    float code;
    float amount;
};

// A month of `lastSlot` + 1 slots and `accounts` accounts holding `ops`
// from slot 0; the slots after them are empty (date 0).
MonthLedger monthOf(int lastSlot, int accounts, float openingBalance, const std::vector<Op>& ops) {
    MonthLedger month;
    month.openingBalance = openingBalance;
    month.operations.assign(static_cast<std::size_t>(lastSlot) + 1, Operation{});
    for (std::size_t n = 0; n < ops.size(); ++n) {
        month.operations[n].date = ops[n].date;
        month.operations[n].accountCode = ops[n].code;
        month.operations[n].amount = ops[n].amount;
    }
    month.results.makeAccountTables(static_cast<std::size_t>(accounts));
    return month;
}

ChartOfAccounts chartOf(std::vector<std::string> incomeNames, std::vector<std::string> expenseNames) {
    ChartOfAccounts chart;
    chart.maxOperations = 20;
    chart.accountCount = static_cast<float>(incomeNames.size());
    chart.incomeNames = std::move(incomeNames);
    chart.expenseNames = std::move(expenseNames);
    return chart;
}

// Three accounts, every one named on both sides.
ChartOfAccounts threeAccounts() { return chartOf({"Stipendio", "Affitti", "Interessi"}, {"Casa", "Spesa", "Auto"}); }

// Twenty incomes of a month over accounts 1 to 3, the last one under
// `lastCode`.
std::vector<Op> twentyIncomes(float lastCode = 2) {
    const std::vector<std::pair<float, float>> codeAndAmount = {
        {2, 535.34f}, {3, 717.41f}, {1, 756.13f}, {2, 427.21f}, {3, 59.43f},  {3, 631.64f}, {3, 520.57f},
        {3, 739.91f}, {2, 645.25f}, {3, 312.96f}, {2, 320.56f}, {3, 106.27f}, {1, 197.17f}, {2, 117.28f},
        {1, 358.71f}, {2, 73.44f},  {2, 362.08f}, {2, 795.16f}, {2, 777.72f}, {2, 636.05f}};
    std::vector<Op> ops;
    for (const auto& [code, amount] : codeAndAmount) ops.push_back({static_cast<float>(ops.size() + 1), code, amount});
    ops.back().code = lastCode;
    return ops;
}

TEST(BalanceCalculation, EachSideThatDisagreesAsksForTheWorkingPass) {
    struct Case {
        const char* name;
        int lastSlot;
        std::vector<Op> ops;
        bool incomeMismatch;
        bool expenseMismatch;
        float checkedIncome;  // totals as they stand at the check
        float checkedExpense;
    };
    const Case cases[] = {
        {"every code names an account", 20, {{1, 1, 2000}, {5, 3, -50}, {6, 2, -120.5f}}, false, false, 2000, 170.5f},
        {"income under a code beyond the chart", 20, {{1, 7, 100}, {2, 2, -30}}, true, false, 100, 30},
        {"expense under code 0", 20, {{1, 1, 100}, {2, 0, -40}}, false, true, 100, 40},
        {"expense under a code that is not whole", 20, {{1, 1, 100}, {2, 2.5f, -40}}, false, true, 100, 40},
        {"income under a code that is not whole", 20, {{1, 1.5f, 100}, {2, 2, -40}}, true, false, 100, 40},
        {"both sides under codes of no account", 20, {{1, -1, 10}, {2, 4, -20}}, true, true, 10, 20},
        // 16777216 + 1 rounds back to 16777216 in single precision; the
        // account sums 16777216 and 2 do not.
        {"totals beyond 2^24 rounding apart", 20, {{1, 1, 16777216}, {2, 2, 1}, {3, 2, 1}}, true, false, 16777216, 0},
        // Every slot used: the zero income total becomes 1 before the
        // check, against an account sum of 0.
        {"a full month without income", 1, {{1, 1, -10}, {2, 2, -5}}, true, false, 1, 15},
        {"a month with free slots and no income", 20, {{1, 1, -10}, {2, 2, -5}}, false, false, 0, 15},
        {"an amount of 0 is income of its account", 20, {{1, 2, 0}, {2, 3, -8}}, false, false, 0, 8},
        // Added in the order of the month the income comes to 9090.29004,
        // account by account to 9090.28906: the same to the cent.
        {"twenty amounts whose sums differ in the seventh digit", 20, twentyIncomes(), false, false, 9090.29f, 0},
        {"the same with one of them under a code beyond the chart", 20, twentyIncomes(7), true, false, 9090.29f, 0},
        // A cent apart is not the same to the cent, on either side.
        {"a cent of income under a code beyond the chart",
         20,
         {{1, 1, 100}, {2, 7, 0.01f}, {3, 2, -30}},
         true,
         false,
         100.01f,
         30},
        {"a cent of expense under code 0", 20, {{1, 1, 100}, {2, 2, -30}, {3, 0, -0.01f}}, false, true, 100, 30.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthBalance b = calculateMonthBalance(monthOf(c.lastSlot, 3, 1000, c.ops), threeAccounts());
        EXPECT_EQ(b.incomeMismatch, c.incomeMismatch);
        EXPECT_EQ(b.expenseMismatch, c.expenseMismatch);
        EXPECT_EQ(b.repeatWithWorkingDisplay, c.incomeMismatch || c.expenseMismatch);
        EXPECT_SAME_FLOAT(b.checked.totalIncome, c.checkedIncome);
        EXPECT_SAME_FLOAT(b.checked.totalExpense, c.checkedExpense);
    }
}

TEST(BalanceCalculation, FiguresOfAConsistentMonth) {
    const MonthBalance b =
        calculateMonthBalance(monthOf(20, 3, 1000, {{1, 1, 2000}, {5, 3, -50}, {6, 2, -120.5f}}), threeAccounts());
    EXPECT_EQ(b.runningBalances, (std::vector<float>{3000, 2950, 2829.5f}));
    const BalanceResult& r = b.results;
    EXPECT_SAME_FLOAT(r.totalIncome, 2000);
    EXPECT_SAME_FLOAT(r.totalExpense, 170.5f);
    EXPECT_SAME_FLOAT(r.expenseIncomePct, 8.525f);
    EXPECT_SAME_FLOAT(r.incomeExpensePct, 1173.0205f);  // 200000 / 170.5
    EXPECT_SAME_FLOAT(r.netBalance, 1829.5f);
    EXPECT_SAME_FLOAT(r.realGrowth, 1.8295f);
    EXPECT_SAME_FLOAT(r.growthRatePct, 182.95f);
    EXPECT_SAME_FLOAT(r.growth, 0.3659f);
    EXPECT_SAME_FLOAT(r.finalBalance, 2829.5f);
    EXPECT_EQ(r.accountIncome, (std::vector<float>{0, 2000, 0, 0}));
    EXPECT_EQ(r.accountExpense, (std::vector<float>{0, 0, 120.5f, 50}));
    EXPECT_SAME_FLOAT(r.accountIncomePct[1], 100);
    EXPECT_SAME_FLOAT(r.accountExpensePct[2], 70.6744843f);
    EXPECT_SAME_FLOAT(r.accountExpensePct[3], 29.3255138f);
    // The check saw the same totals; its other figures are the month's old ones.
    EXPECT_SAME_FLOAT(b.checked.totalExpense, 170.5f);
    EXPECT_EQ(b.checked.netBalance, 0);
}

// Each share rounded once from double: account 1's 8007.45 of 15167.16 is
// 52.7946587, where working in float gives 52.7946548.
TEST(BalanceCalculation, SharesAreRoundedOnce) {
    const BalanceResult r =
        calculateMonthBalance(monthOf(20, 3, 0, {{1, 1, 8007.45f}, {2, 2, 7159.71f}, {3, 3, -10.73f}, {4, 2, -1.57f}}),
                              threeAccounts())
            .results;
    EXPECT_SAME_FLOAT(r.totalIncome, 15167.16f);
    EXPECT_SAME_FLOAT(r.totalExpense, 12.2999992f);
    EXPECT_SAME_FLOAT(r.accountIncomePct[1], 52.7946587f);
    EXPECT_SAME_FLOAT(r.accountExpensePct[3], 87.2357712f);  // 87.2357788 in float
}

TEST(BalanceCalculation, AZeroTotalBecomesOneBeforeItIsADivisor) {
    struct Case {
        const char* name;
        ChartOfAccounts chart;
        std::vector<Op> ops;
        float totalIncome;
        float totalExpense;
        float expenseIncomePct;
        float incomeExpensePct;
        float finalBalance;  // from an opening balance of 100
    };
    const Case cases[] = {
        {"income only", threeAccounts(), {{1, 1, 300}, {2, 2, 200}}, 500, 1, 0.2f, 50000, 599},
        {"expenses only", threeAccounts(), {{1, 1, -300}, {2, 2, -200}}, 1, 500, 50000, 0.2f, -399},
        {"only an amount of 0", threeAccounts(), {{1, 1, 0}}, 1, 1, 100, 100, 100},
        // No named account: the percentage step stops at once, the
        // derived figures still see totals of 1.
        {"no named account", chartOf({"", "", ""}, {"", "", ""}), {{1, 1, 40}}, 40, 1, 2.5f, 4000, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthBalance b = calculateMonthBalance(monthOf(20, 3, 100, c.ops), c.chart);
        const BalanceResult& r = b.results;
        EXPECT_SAME_FLOAT(r.totalIncome, c.totalIncome);
        EXPECT_SAME_FLOAT(r.totalExpense, c.totalExpense);
        EXPECT_SAME_FLOAT(r.expenseIncomePct, c.expenseIncomePct);
        EXPECT_SAME_FLOAT(r.incomeExpensePct, c.incomeExpensePct);
        EXPECT_SAME_FLOAT(r.netBalance, c.totalIncome - c.totalExpense);
        EXPECT_SAME_FLOAT(r.finalBalance, c.finalBalance);
    }
    // Income only: the expense side has nothing, every expense share is 0.
    const MonthBalance incomeOnly = calculateMonthBalance(monthOf(20, 3, 100, {{1, 1, 300}}), threeAccounts());
    EXPECT_EQ(incomeOnly.results.accountExpensePct, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_SAME_FLOAT(incomeOnly.results.accountIncomePct[1], 100);
}

TEST(BalanceCalculation, GrowthFiguresFollowTheNetBalance) {
    struct Case {
        float openingBalance;
        std::vector<Op> ops;
        float realGrowth;
        float growthRatePct;
        float growth;
    };
    const Case cases[] = {
        {500, {{1, 1, 400}, {2, 2, -150}}, 0.25f, 50, 0.05f},
        {-2000, {{1, 1, 400}, {2, 2, -150}}, 0.25f, -12.5f, 0.05f},
        {1000, {{1, 1, 100}, {2, 2, -600}}, -0.5f, -50, -0.1f},
        // Nothing to grow from: the rate is 0.
        {0, {{1, 1, 400}, {2, 2, -150}}, 0.25f, 0, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "opening balance " << c.openingBalance);
        const BalanceResult r = calculateMonthBalance(monthOf(20, 3, c.openingBalance, c.ops), threeAccounts()).results;
        EXPECT_SAME_FLOAT(r.realGrowth, c.realGrowth);
        EXPECT_SAME_FLOAT(r.growthRatePct, c.growthRatePct);
        EXPECT_SAME_FLOAT(r.growth, c.growth);
        EXPECT_SAME_FLOAT(r.finalBalance, c.openingBalance + r.netBalance);
    }
}

TEST(BalanceCalculation, SharesStopAtTheFirstUnnamedAccountOfEachList) {
    MonthLedger month = monthOf(20, 3, 0, {{1, 1, 100}, {2, 3, 300}, {3, 2, -50}, {4, 3, -150}});
    month.results.accountIncomePct = {0, 11, 22, 33};
    month.results.accountExpensePct = {0, 44, 55, 66};
    // Income account 2 has no name: 2 and 3 keep their shares although
    // account 3 has income. Every expense account is named.
    const MonthBalance b =
        calculateMonthBalance(month, chartOf({"Stipendio", "", "Interessi"}, {"Casa", "Spesa", "Auto"}));
    EXPECT_FALSE(b.repeatWithWorkingDisplay);  // the sums cover every code, named or not
    EXPECT_EQ(b.results.accountIncome, (std::vector<float>{0, 100, 0, 300}));
    EXPECT_EQ(b.results.accountIncomePct, (std::vector<float>{0, 25, 22, 33}));
    EXPECT_EQ(b.results.accountExpensePct, (std::vector<float>{0, 0, 25, 75}));
}

TEST(BalanceCalculation, TheOperationsEndAtTheFirstEmptyDate) {
    MonthLedger month = monthOf(5, 3, 10, {{1, 1, 5}, {2, 2, -3}, {0, 1, 999}, {4, 1, 7}});
    const MonthBalance b = calculateMonthBalance(month, threeAccounts());
    EXPECT_EQ(b.runningBalances, (std::vector<float>{15, 12}));
    EXPECT_SAME_FLOAT(b.results.totalIncome, 5);
    EXPECT_SAME_FLOAT(b.results.totalExpense, 3);
}

TEST(BalanceCalculation, AccountOfCode) {
    struct Case {
        float code;
        int account;
    };
    const Case cases[] = {{1, 1}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}, {2.5f, 0}, {0.9999f, 0}};
    for (const Case& c : cases) EXPECT_EQ(accountOfCode(c.code, 3), c.account) << c.code;
}

}  // namespace
}  // namespace gestiva::ledger
