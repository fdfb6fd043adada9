// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout the yearly reports share (the ledger's annual summary and
// SINTESI; their texts differ in places): the pictures of amounts, shares
// and account codes, the columns of the expense side, and the per-account
// tables, one row per listed account with the income half first and the
// expense half in its own column, a half left out when the account has no
// name in that list.

#include <string>

#include "common/chart.h"
#include "common/numbers.h"
#include "common/year_totals.h"

namespace gestiva {

namespace year_report {

// The expense side of the totals and of the per-account rows, and the
// heading of the expense amounts per account.
inline constexpr int ExpenseColumn = 40;
inline constexpr int ExpenseHeadColumn = 52;

inline std::string amount(float value) { return formatPicture("#########,.##", value); }
inline std::string percent(float value) { return formatPicture("###.##", value); }
inline std::string code(long long account) { return formatPicture("##", static_cast<float>(account)); }

}  // namespace year_report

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
