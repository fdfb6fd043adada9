// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Income and expense added up over a run of month files: the totals of the
// whole run, the totals per account, and the figures the yearly reports
// derive from them (the expense/income ratio, the monthly averages, each
// account's share). The year-end summary program and the ledger's annual
// summary both build their reports on it; each lays the figures out in its
// own way.
//
// The caller reads the month files and hands over, for every operation
// record, its account code and its amount; this file knows nothing of files.

#include <cmath>
#include <cstddef>
#include <exception>
#include <vector>

#include "common/numbers.h"

namespace gestiva {

struct ChartOfAccounts;

class YearTotals {
public:
    // Tables for the accounts 0 to `accountCount` (none but 0 when the count
    // is 0 or negative). The caller checks first that the tables fit in
    // memory (Machine::checkTableSize).
    explicit YearTotals(long long accountCount);

    // Back to zero everywhere.
    void clear();

    // One operation record. An amount above 0 is income, below 0 expense
    // (added by its magnitude), 0 changes nothing. The code is rounded to
    // the nearest whole number, halves to the even one. A code outside 0 to
    // accountCount (a month file written under a larger chart) still counts
    // in the run's totals but in no account; it is added to the unplaced
    // figures instead.
    // A sum that leaves the single range (an infinity) is failure 6, as
    // every stored value (storedValue).
    void addOperation(float accountCode, float amount) {
        // Without a branch on the sign: the income and the expense are each
        // the amount's magnitude or 0, and adding 0 changes no sum (none is
        // ever -0). An amount of 0, or not a number, adds 0 to both.
        const float in = amount > 0.0f ? amount : 0.0f;
        const float out = amount < 0.0f ? -amount : 0.0f;
        const float income = totalIncome_ + in;
        const float expense = totalExpense_ + out;
        // An account's sum never exceeds the total it is part of: finite
        // totals keep every sum finite.
        if (!(std::isfinite(income) && std::isfinite(expense))) [[unlikely]] {
            addOperationStored(accountCode, amount);
            return;
        }
        const long long k = accountOf(accountCode);
        const std::size_t slot = k >= 0 && k <= accountCount_ ? static_cast<std::size_t>(k) : unplacedSlot();
        totalIncome_ = income;
        totalExpense_ = expense;
        accountIncome_[slot] += in;
        accountExpense_[slot] += out;
    }

    long long accountCount() const { return accountCount_; }
    float totalIncome() const { return totalIncome_; }
    float totalExpense() const { return totalExpense_; }
    // Account i, 0 to accountCount(); any other i is failure 9.
    float accountIncome(long long i) const;
    float accountExpense(long long i) const;
    // What was counted in the totals but placed in no account.
    float unplacedIncome() const { return accountIncome_[unplacedSlot()]; }
    float unplacedExpense() const { return accountExpense_[unplacedSlot()]; }

    // total expense x 100 / total income.
    float expenseIncomeRatioPct() const;
    // The totals over twelve months, however many months were read.
    float monthlyIncome() const;
    float monthlyExpense() const;
    // Account i's income x 100 / total income, and its expense x 100 /
    // total expense.
    float incomeSharePct(long long i) const;
    float expenseSharePct(long long i) const;

private:
    // The same, with every sum checked as it is stored (failure 6 for one
    // that leaves the single range, nothing changed then).
    void addOperationStored(float accountCode, float amount);
    // Past the accounts, the slot of the amounts placed in none.
    std::size_t unplacedSlot() const { return static_cast<std::size_t>(accountCount_) + 1; }
    static float stored(float value) { return std::isfinite(value) ? value : storedValue(value); }
    // roundWhole of the code; codes below 2^22 (all real ones) by adding
    // and taking away 1.5 x 2^23, which rounds to the nearest whole
    // number, halves to even, as roundWhole does.
    static long long accountOf(float code) {
        if (code > -4194304.0f && code < 4194304.0f) {
            constexpr float Shift = 12582912.0f;  // 1.5 x 2^23
            const float shifted = code + Shift;   // one rounding to single precision
            return static_cast<long long>(shifted - Shift);
        }
        return roundWhole(code);
    }

    long long accountCount_;
    float totalIncome_ = 0.0f;
    float totalExpense_ = 0.0f;
    std::vector<float> accountIncome_;  // accounts 0 .. accountCount_, then the unplaced
    std::vector<float> accountExpense_;
};

// Adds the operations of one month file into the totals while the file is
// read, as if the month were read whole first and added up after: a sum
// that overflows stops the adding, and its failure is raised by finish(),
// once the file has been read to its end without a failure of its own.
class MonthTotalsFeed {
public:
    explicit MonthTotalsFeed(YearTotals& totals) : totals_(totals) {}
    void add(float accountCode, float amount) {
        if (overflow_) return;
        try {
            totals_.addOperation(accountCode, amount);
        } catch (...) {
            overflow_ = std::current_exception();
        }
    }
    void finish() {
        if (overflow_) std::rethrow_exception(overflow_);
    }
    // For reading the month again from its start.
    void restart() { overflow_ = nullptr; }

private:
    YearTotals& totals_;
    std::exception_ptr overflow_;
};

// How many accounts the per-account sections of a yearly report list:
// accounts 1, 2, ... up to the first one (of 1 to A) that has neither an
// income name nor an expense name.
long long listedAccounts(const ChartOfAccounts& chart);

// part x 100 / whole, formed in double and rounded to single precision
// once. A whole of 0 (a run without income, or without expense, or without
// any month file) gives 0: nothing has a share of nothing.
float percentOf(float part, float whole);

}  // namespace gestiva
