// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/year_totals.h"

#include <algorithm>
#include <string>

#include "common/chart.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {

// Keeps running sums in single precision: an amount goes into its side's total and into one slot
// of that side's table, picked by the rounded account code. Ratios, averages and shares are worked
// out from these sums when asked for. With 3 accounts a table has slots 0 to 4, the last for
// amounts placed in no account. accountCount_ is declared before the tables, so its clamped value
// is ready to size them.
YearTotals::YearTotals(long long accountCount)
    : accountCount_(std::max(accountCount, 0LL)),
      accountIncome_(static_cast<std::size_t>(accountCount_) + 2, 0.0f),
      accountExpense_(static_cast<std::size_t>(accountCount_) + 2, 0.0f) {}

void YearTotals::clear() {
    totalIncome_ = totalExpense_ = 0.0f;
    std::fill(accountIncome_.begin(), accountIncome_.end(), 0.0f);
    std::fill(accountExpense_.begin(), accountExpense_.end(), 0.0f);
}

void YearTotals::addOperationStored(float accountCode, float amount) {
    if (!(amount > 0.0f) && !(amount < 0.0f)) return;  // 0 (or not a number)
    const long long k = accountOf(accountCode);
    const std::size_t slot = k >= 0 && k <= accountCount_ ? static_cast<std::size_t>(k) : unplacedSlot();
    if (amount > 0.0f) {
        // The total goes first: if it overflows, stored() raises before either sum has changed.
        totalIncome_ = stored(totalIncome_ + amount);
        accountIncome_[slot] = stored(accountIncome_[slot] + amount);
    } else {
        totalExpense_ = stored(totalExpense_ - amount);
        accountExpense_[slot] = stored(accountExpense_[slot] - amount);
    }
}

float YearTotals::accountIncome(long long i) const {
    // The table does have a slot at accountCount_ + 1, so this check is what keeps the unplaced
    // sum from passing for an account.
    if (i < 0 || i > accountCount_) raise(err::BadIndex, "account " + std::to_string(i));
    return accountIncome_[static_cast<std::size_t>(i)];
}

float YearTotals::accountExpense(long long i) const {
    if (i < 0 || i > accountCount_) raise(err::BadIndex, "account " + std::to_string(i));
    return accountExpense_[static_cast<std::size_t>(i)];
}

float YearTotals::expenseIncomeRatioPct() const { return percentOf(totalExpense_, totalIncome_); }

float YearTotals::monthlyIncome() const { return static_cast<float>(static_cast<double>(totalIncome_) / 12.0); }

float YearTotals::monthlyExpense() const { return static_cast<float>(static_cast<double>(totalExpense_) / 12.0); }

float YearTotals::incomeSharePct(long long i) const { return percentOf(accountIncome(i), totalIncome_); }

float YearTotals::expenseSharePct(long long i) const { return percentOf(accountExpense(i), totalExpense_); }

long long listedAccounts(const ChartOfAccounts& chart) {
    const long long accounts = chart.accounts();
    long long listed = 0;
    // The limit is tested first, so no name past the chart's last account is asked for. With names
    // at 1, 2 and 4 the answer is 2.
    while (listed < accounts && !(chart.incomeName(listed + 1).empty() && chart.expenseName(listed + 1).empty()))
        ++listed;
    return listed;
}

float percentOf(float part, float whole) {
    if (whole == 0.0f) return 0.0f;
    // In double, part x 100 cannot overflow; the quotient still can in single precision when the
    // whole is tiny, hence storedValue.
    return storedValue(static_cast<float>(static_cast<double>(part) * 100.0 / static_cast<double>(whole)));
}

}  // namespace gestiva
