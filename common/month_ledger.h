// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month as the ledger holds it in memory: its operation slots, its
// opening balance and its balance results. The ledger works on it through
// its dialogues; the month file's reader and writer and the balance
// calculation work on it without a console.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/run_error.h"

namespace gestiva {

// A table index checked against the table: outside it is failure 9.
template <class Table>
auto& checkedAt(Table& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) raise(err::BadIndex);
    return table[static_cast<std::size_t>(index)];
}

// One slot of the month. A date of 0 marks an empty slot; the first one
// ends the month's operations.
struct Operation {
    float date = 0;
    float accountCode = 0;
    std::string note;
    float amount = 0;   // negative for an expense
    float balance = 0;  // running balance after this operation
};

// The operation slots 0..N of the month in memory. A chart may allow a
// great many, and most months use few: the slots are kept in pages that
// are made when a slot of theirs is first written, so that the table costs
// next to nothing until it is used. A slot of a page not yet made reads as
// an empty slot (every value 0, an empty note).
class OperationTable {
public:
    // `count` empty slots, in place of the old ones.
    void assign(std::size_t count) {
        size_ = count;
        pages_.clear();
        pages_.resize((count + PageSlots - 1) / PageSlots);
    }
    // `count` slots that each hold `value`.
    void assign(std::size_t count, const Operation& value) {
        assign(count);
        const bool empty =
            value.date == 0 && value.accountCode == 0 && value.note.empty() && value.amount == 0 && value.balance == 0;
        if (!empty)
            for (std::size_t i = 0; i < count; ++i) (*this)[i] = value;
    }
    std::size_t size() const { return size_; }
    // Slot i (below size()), its page made if need be.
    Operation& operator[](std::size_t i) {
        std::unique_ptr<Operation[]>& page = pages_[i / PageSlots];
        if (!page) page = std::make_unique<Operation[]>(PageSlots);
        return page[i % PageSlots];
    }
    const Operation& operator[](std::size_t i) const {
        static const Operation empty{};
        const std::unique_ptr<Operation[]>& page = pages_[i / PageSlots];
        return page ? page[i % PageSlots] : empty;
    }
    // The date of every slot set to 0 (the month is empty); pages not yet
    // made are empty already.
    void clearDates() {
        for (auto& page : pages_)
            if (page)
                for (std::size_t i = 0; i < PageSlots; ++i) page[i].date = 0;
    }

private:
    static constexpr std::size_t PageSlots = 1024;
    std::vector<std::unique_ptr<Operation[]>> pages_;
    std::size_t size_ = 0;
};

// The month's results: nine figures and four tables per account with
// indices 0..A (index 0 unused). Stored at the head of every month file in
// this order.
struct BalanceResult {
    float totalIncome = 0;
    float totalExpense = 0;
    float expenseIncomePct = 0;
    float incomeExpensePct = 0;
    float netBalance = 0;
    float realGrowth = 0;
    float growthRatePct = 0;
    float growth = 0;
    float finalBalance = 0;
    std::vector<float> accountIncome;
    std::vector<float> accountExpense;
    std::vector<float> accountIncomePct;
    std::vector<float> accountExpensePct;

    // The four tables made for accounts 0..`accounts`, every figure 0.
    void makeAccountTables(std::size_t accounts) {
        for (std::vector<float>* table : {&accountIncome, &accountExpense, &accountIncomePct, &accountExpensePct})
            table->assign(accounts + 1, 0.0f);
    }
};

// The one month held in memory.
struct MonthLedger {
    float openingBalance = 0;
    OperationTable operations;  // slots 0..N
    // Empty: no month in memory; one blank: operations entered but never
    // named; otherwise the month file's name, maybe with a drive ("A:").
    std::string fileName;
    float runningBalance = 0;  // carried while operations are entered
    int firstEntrySlot = 0;    // the slot where the current entry began
    BalanceResult results;
    // Operations were entered, appended or corrected since the month was
    // last saved or loaded: ending the program asks first.
    bool unsaved = false;

    // The month's operations: the slots before the first empty one.
    std::size_t operationCount() const {
        std::size_t n = 0;
        while (n < operations.size() && operations[n].date != 0.0f) ++n;
        return n;
    }
};

}  // namespace gestiva
