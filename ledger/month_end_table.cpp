// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/month_end_table.h"

#include <algorithm>

#include "common/month_ledger.h"

namespace gestiva::ledger {

// Turns the figures of month files into rows, one add() per file. Calls must come in month order,
// because a month without operations repeats the balance before it and the average looks back over
// earlier rows. Both vectors get their full size here, averages_ from balances_, which must
// therefore stay declared first; months_ counts the rows filled.
MonthEndTable::MonthEndTable(int months, bool withAverages)
    : withAverages_(withAverages),
      balances_(static_cast<std::size_t>(std::max(months, 0)), 0.0f),
      averages_(withAverages ? balances_.size() : 0, 0.0f) {}

std::span<const float> MonthEndTable::averages() const {
    if (!withAverages_) return {};
    return {averages_.data(), static_cast<std::size_t>(months_)};
}

MonthEndRow MonthEndTable::add(const MonthEndFigures& figures) {
    if (months_ == 0) startValue_ = figures.openingBalance;
    if (figures.hasOperations) lastMonthEnd_ = figures.monthEnd;
    ++months_;
    checkedAt(balances_, months_ - 1) = lastMonthEnd_;
    MonthEndRow row{figures.openingBalance, lastMonthEnd_, figures.netBalance, 0.0f};
    if (withAverages_) {
        // The mean of the last min(N, 6) balances, added oldest first.
        const int k = std::min(months_, AverageMonths);
        // Balances 10, 20 and 30 give k = 3 and an average of 20; from the seventh month on, the
        // oldest one drops out.
        float sum = 0;
        for (int i = months_ - k; i < months_; ++i) sum = sum + balances_[static_cast<std::size_t>(i)];
        row.average = static_cast<float>(static_cast<double>(sum) / k);
        checkedAt(averages_, months_ - 1) = row.average;
    }
    return row;
}

std::vector<MonthEndRow> monthEndRows(std::span<const MonthEndFigures> months, bool withAverages) {
    MonthEndTable table(static_cast<int>(months.size()), withAverages);
    std::vector<MonthEndRow> rows;
    for (const MonthEndFigures& figures : months) rows.push_back(table.add(figures));
    return rows;
}

}  // namespace gestiva::ledger
