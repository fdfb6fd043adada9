// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout the yearly reports share (the ledger's annual summary and
// SINTESI; their texts differ in places): the pictures of amounts, shares
// and account codes, the columns of the expense side, on the screen and on
// paper alike, and the per-account tables, one row per listed account with
// the income half first and the expense half in its own column.

#include <string>

#include "common/numbers.h"
#include "common/year_summary.h"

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

// For every account row of the summary: half(account, income half) when
// it has one; toExpenseColumn() and then half(account, expense half) when
// it has one; endRow() in any case.
template <class Half, class ToExpenseColumn, class EndRow>
void forEachYearAccountRow(const YearSummary& summary, Half half, ToExpenseColumn toExpenseColumn, EndRow endRow) {
    for (const YearAccountRow& row : summary.accounts) {
        if (row.income) half(row.account, *row.income);
        if (row.expense) {
            toExpenseColumn();
            half(row.account, *row.expense);
        }
        endRow();
    }
}

}  // namespace gestiva
