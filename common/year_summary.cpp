// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/year_summary.h"

namespace gestiva {

// Copies the run's figures out of the totals, then builds one row per listed account. The totals
// must reach as far as the chart's list: a named account above their accountCount() raises
// BadIndex.
YearSummary summariseYear(const YearTotals& totals, const ChartOfAccounts& chart) {
    YearSummary summary;
    summary.expenseIncomeRatioPct = totals.expenseIncomeRatioPct();
    summary.totalIncome = totals.totalIncome();
    summary.totalExpense = totals.totalExpense();
    summary.monthlyIncome = totals.monthlyIncome();
    summary.monthlyExpense = totals.monthlyExpense();
    const long long listed = listedAccounts(chart);
    for (long long i = 1; i <= listed; ++i) {
        YearAccountRow& row = summary.accounts.emplace_back();
        row.account = i;
        // Amounts booked on an unnamed side stay in that side's total, so the listed halves can
        // add up to less than it.
        if (const std::string& name = chart.incomeName(i); !name.empty())
            row.income = YearAccountHalf{name, totals.accountIncome(i), totals.incomeSharePct(i)};
        if (const std::string& name = chart.expenseName(i); !name.empty())
            row.expense = YearAccountHalf{name, totals.accountExpense(i), totals.expenseSharePct(i)};
    }
    return summary;
}

}  // namespace gestiva
