// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/balance_report_rows.h"

#include <algorithm>
#include <string_view>

#include "common/calendar_year.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "ledger/account_name.h"

namespace gestiva::ledger {

namespace {

// Copies the month's stored results into the rows the balance report shows, reading the ledger
// without changing it. balanceReportRows takes the title from the file name when there is one, has
// sideOf build the income and expense pages, and works out the closing total itself. Each side's
// total is the stored figure, not a sum of its rows.
BalanceSide sideOf(const Ledger& ledger, bool expense, const std::vector<float>& amounts,
                   const std::vector<float>& shares, float total) {
    BalanceSide side;
    side.total = total;
    const int accounts = accountRows(ledger);
    for (int i = 1; i <= accounts; ++i) {
        const std::string& name = accountName(ledger, i, expense);
        // Accounts count from 1; the first empty name ends the page, so with account 3 unnamed
        // just 1 and 2 are listed.
        if (name.empty()) break;
        side.rows.push_back({i, name, checkedAt(amounts, i), checkedAt(shares, i)});
    }
    return side;
}

}  // namespace

BalanceTitle balanceTitle(const std::string& fileName) {
    std::string_view bare(fileName);
    const std::size_t colon = bare.find(':');
    if (colon != std::string_view::npos) bare.remove_prefix(colon + 1);
    // Without its drive, "CA995M03.CCA" gives "03" from offset 6 and "995" from offset 2; std::min
    // keeps substr from throwing when the name is shorter than the offset.
    const float month = numberValue(bare.substr(std::min<std::size_t>(6, bare.size()), 2));
    const float digits = numberValue(bare.substr(std::min<std::size_t>(2, bare.size()), 3));
    return {std::string(monthName(roundWhole(month))), fullYear(digits)};
}

BalanceReportRows balanceReportRows(const Ledger& ledger) {
    const MonthLedger& month = ledger.month;
    const BalanceResult& r = month.results;
    BalanceReportRows rows;
    if (hasFileName(ledger)) rows.title = balanceTitle(month.fileName);
    rows.income = sideOf(ledger, false, r.accountIncome, r.accountIncomePct, r.totalIncome);
    rows.expense = sideOf(ledger, true, r.accountExpense, r.accountExpensePct, r.totalExpense);
    rows.openingBalance = month.openingBalance;
    rows.totalIncome = r.totalIncome;
    rows.totalExpense = r.totalExpense;
    const float net = r.totalIncome - r.totalExpense;
    rows.total = net + month.openingBalance;
    rows.ratios = {r.expenseIncomePct, r.incomeExpensePct, r.netBalance, r.realGrowth, r.growthRatePct, r.growth};
    return rows;
}

}  // namespace gestiva::ledger
