// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_balance.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "common/numbers.h"
#include "common/year_totals.h"  // percentOf: the product in double, the quotient rounded once

namespace gestiva {

namespace {

// Two sums of the same amounts added in different orders differ in their
// last single-precision digit more often than not; they agree when they
// agree to the cent.
bool sameToTheCent(float a, float b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 0.005; }

}  // namespace

int accountOfCode(float code, int accounts) {
    if (!(code >= 1.0f && code <= static_cast<float>(accounts))) return 0;
    const int j = static_cast<int>(roundWhole(code));
    return static_cast<float>(j) == code ? j : 0;
}

MonthBalance calculateMonthBalance(const MonthLedger& month, const ChartOfAccounts& chart) {
    MonthBalance b;
    const std::size_t count = month.operationCount();
    const int accounts = static_cast<int>(month.results.accountIncome.size()) - 1;

    // Running balances.
    float balance = month.openingBalance;
    for (std::size_t n = 0; n < count; ++n) {
        balance = storedValue(balance + month.operations[n].amount);
        b.runningBalances.push_back(balance);
    }

    BalanceResult r = month.results;
    r.totalIncome = 0;
    r.totalExpense = 0;
    for (int i = 1; i <= accounts; ++i) {
        checkedAt(r.accountIncome, i) = 0;
        checkedAt(r.accountExpense, i) = 0;
    }

    // Totals per side. An amount of 0 is income.
    for (std::size_t n = 0; n < count; ++n) {
        const float amount = month.operations[n].amount;
        if (amount >= 0)
            r.totalIncome = storedValue(r.totalIncome + amount);
        else
            r.totalExpense = storedValue(r.totalExpense - amount);
    }
    // A month that fills every slot has its zero totals replaced here,
    // before the check.
    if (count == month.operations.size()) {
        if (r.totalIncome == 0) r.totalIncome = 1;
        if (r.totalExpense == 0) r.totalExpense = 1;
    }

    // Totals per account.
    for (std::size_t n = 0; n < count; ++n) {
        const Operation& op = month.operations[n];
        const int j = accountOfCode(op.accountCode, accounts);
        if (j == 0) continue;
        if (op.amount >= 0)
            checkedAt(r.accountIncome, j) = storedValue(checkedAt(r.accountIncome, j) + op.amount);
        else
            checkedAt(r.accountExpense, j) = storedValue(checkedAt(r.accountExpense, j) - op.amount);
    }

    // Consistency check on sums rounded after every addition: an amount
    // under a code of no account is missing from the account sums.
    float incomeSum = 0;
    float expenseSum = 0;
    for (int j = 1; j <= accounts; ++j) {
        incomeSum = storedValue(incomeSum + checkedAt(r.accountIncome, j));
        expenseSum = storedValue(expenseSum + checkedAt(r.accountExpense, j));
    }
    b.incomeMismatch = !sameToTheCent(r.totalIncome, incomeSum);
    b.expenseMismatch = !sameToTheCent(r.totalExpense, expenseSum);
    b.repeatWithWorkingDisplay = b.incomeMismatch || b.expenseMismatch;
    b.checked = r;

    // Percentages, up to the first unnamed account of each list; those
    // after it keep their values.
    bool incomeListEnded = false;
    bool expenseListEnded = false;
    for (int i = 1; i <= accounts; ++i) {
        if (chart.incomeName(i).empty()) incomeListEnded = true;
        if (chart.expenseName(i).empty()) expenseListEnded = true;
        if (incomeListEnded && expenseListEnded) break;
        if (r.totalIncome == 0) r.totalIncome = 1;
        if (!incomeListEnded)
            checkedAt(r.accountIncomePct, i) = percentOf(checkedAt(r.accountIncome, i), r.totalIncome);
        if (r.totalExpense == 0) r.totalExpense = 1;
        if (!expenseListEnded)
            checkedAt(r.accountExpensePct, i) = percentOf(checkedAt(r.accountExpense, i), r.totalExpense);
    }

    // Derived figures. With no named account at all the totals were not
    // replaced above; a zero total is never a divisor, so it becomes 1
    // here as well.
    if (r.totalIncome == 0) r.totalIncome = 1;
    if (r.totalExpense == 0) r.totalExpense = 1;
    r.expenseIncomePct = percentOf(r.totalExpense, r.totalIncome);
    r.incomeExpensePct = percentOf(r.totalIncome, r.totalExpense);
    r.netBalance = storedValue(r.totalIncome - r.totalExpense);
    r.realGrowth = static_cast<float>(static_cast<double>(r.netBalance) / 1000.0);
    // Growth rate against an opening balance of 0: there is nothing to
    // grow from, so the rate is 0.
    r.growthRatePct = month.openingBalance == 0 ? 0.0f : percentOf(r.netBalance, month.openingBalance);
    r.growth = static_cast<float>(static_cast<double>(r.netBalance) / 5000.0);
    r.finalBalance = storedValue(month.openingBalance + r.netBalance);
    b.results = std::move(r);
    return b;
}

}  // namespace gestiva
