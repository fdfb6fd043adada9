// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the month-end balances, worked out from what each month
// file gives, apart from reading and showing them: one row per month file
// found, with its opening balance, its month-end balance (the running
// balance of its last operation, or the last month's when it has none),
// its income less expense and, when asked, the moving average of the
// month-end balances; and the graph's data (the first opening balance,
// the month-end balances and their averages).

#include <span>
#include <vector>

namespace gestiva::ledger {

// What one month file gives.
struct MonthEndFigures {
    float netBalance = 0;      // income less expense, from its results
    float openingBalance = 0;  // its opening balance
    bool hasOperations = false;
    float monthEnd = 0;  // the running balance of its last operation record
};

struct MonthEndRow {
    float openingBalance = 0;
    float monthEnd = 0;
    float netBalance = 0;
    float average = 0;  // 0 without averages
};

// The moving average takes a month and at most five before it.
inline constexpr int AverageMonths = 6;

class MonthEndTable {
public:
    // Room for `months` rows; the caller checks first that it fits in
    // memory (Machine::checkTableSize).
    MonthEndTable(int months, bool withAverages);

    // The row of the next month file found. Failure 9 past the room made.
    MonthEndRow add(const MonthEndFigures& figures);

    bool withAverages() const { return withAverages_; }
    int months() const { return months_; }
    // The first month's opening balance: where the graph starts.
    float startValue() const { return startValue_; }
    std::span<const float> balances() const { return {balances_.data(), static_cast<std::size_t>(months_)}; }
    // Empty without averages.
    std::span<const float> averages() const;

private:
    bool withAverages_;
    int months_ = 0;
    float startValue_ = 0;
    float lastMonthEnd_ = 0;  // kept from month to month when a file has no operation
    std::vector<float> balances_;
    std::vector<float> averages_;
};

// The rows of a run of month files, as the table gives them one by one.
std::vector<MonthEndRow> monthEndRows(std::span<const MonthEndFigures> months, bool withAverages);

}  // namespace gestiva::ledger
