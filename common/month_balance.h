// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month's balance as a calculation over the month and the chart, apart
// from the dialogue that shows it: running balances, totals per side and
// per account, the consistency check between them, percentages and the
// derived figures. Every stored value is single precision; a product and a
// quotient are worked out in double and rounded once.

#include <vector>

#include "common/chart.h"
#include "common/month_ledger.h"

namespace gestiva {

struct MonthBalance {
    // The balance after each of the month's operations, from the month's
    // opening balance.
    std::vector<float> runningBalances;
    // The month's results as they stand at the consistency check: the two
    // totals and the per-account totals new, every other figure as it was.
    BalanceResult checked;
    // The complete results: percentages and derived figures as well.
    BalanceResult results;
    // A total differs from the sum of its per-account totals by half a
    // cent or more.
    bool incomeMismatch = false;
    bool expenseMismatch = false;
    // Either side disagrees: a calculation made without the working display
    // is repeated with it, so that the user sees where each amount went.
    bool repeatWithWorkingDisplay = false;
};

// The account 1 .. accounts an operation's code names, 0 for a code that is
// not a whole number in that range.
int accountOfCode(float code, int accounts);

// The balance of `month` (its operations before the first date 0, its
// opening balance, and its results for the percentages that stay) with the
// account names of `chart`. A month whose operations fill every slot has
// its zero totals replaced by 1 before the check; every other zero total
// becomes 1 before it is a divisor. Percentages are worked out up to the
// first unnamed account of each list; those after it keep their values.
// Against an opening balance of 0 the growth rate is 0.
// Throws RunError 6 (overflow) when a balance, a total or a percentage
// leaves single precision.
MonthBalance calculateMonthBalance(const MonthLedger& month, const ChartOfAccounts& chart);

}  // namespace gestiva
