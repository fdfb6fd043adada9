#pragma once
// The layout of the per-account tables of the yearly reports (the ledger's
// annual summary and SINTESI): one row per listed account, the income half
// first and the expense half in its own column, a half left out when the
// account has no name in that list.

#include <string>

#include "common/chart.h"
#include "common/year_totals.h"

namespace gestiva {

// For every listed account i (listedAccounts): half(i, income name, true)
// when it has an income name; toExpenseColumn() and then half(i, expense
// name, false) when it has an expense name; endRow() in any case.
template <class Half, class ToExpenseColumn, class EndRow>
void forEachYearAccountRow(const ChartOfAccounts& chart, Half half, ToExpenseColumn toExpenseColumn, EndRow endRow) {
    const long long listed = listedAccounts(chart);
    for (long long i = 1; i <= listed; ++i) {
        const std::string& income = chart.incomeName(i);
        const std::string& expense = chart.expenseName(i);
        if (!income.empty()) half(i, income, true);
        if (!expense.empty()) {
            toExpenseColumn();
            half(i, expense, false);
        }
        endRow();
    }
}

}  // namespace gestiva
