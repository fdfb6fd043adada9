// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ledger's program-wide state: the chart of accounts as the ledger
// holds it, the one month in memory with its balance results, and the few
// switches that live for the whole run. The tables are made once from the
// chart (makeTables) with a fixed size and never grow; every function of
// the ledger is a plain procedure over a `Ledger`.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/chart.h"
#include "platform/machine.h"
#include "common/calendar_year.h"
#include "platform/run_error.h"

namespace gestiva::ledger {

// Separator between the fields of one record of a month file.
constexpr char FieldSeparator = '\r';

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
};

// Everything the ledger keeps while it runs.
struct Ledger {
    explicit Ledger(Machine& m) : machine(m) {}
    Machine& machine;
    // The chart as read from "GEN.ASC", both name lists made A names long
    // (a position without a name holds the empty text: no such account).
    ChartOfAccounts chart;
    MonthLedger month;
    bool tablesMade = false;   // false until start-up has read the chart
    bool deviceAsked = false;  // the load asked the drive already
};

// Raised to repeat the whole start-up: keys, chart, new empty tables and
// the title screen. Caught by run().
struct StartOver {};

// The whole numbers used from the chart: N (last operation slot) and A
// (account count), rounded half to even.
int lastSlot(const Ledger& ledger);
int accountRows(const Ledger& ledger);

// Takes the chart and makes every table anew from its limits, all values
// zero or empty: the name lists of A names, the four per-account tables
// with indices 0..A and the operation slots 0..N. Raises failure 7 (and
// changes nothing) when a table is larger than memory allows. A limit
// below zero leaves only index 0.
void makeTables(Ledger& ledger, const ChartOfAccounts& chart);

// Checked access to the operation slots (failure 9 outside them). The
// names are chart.incomeName(k) and chart.expenseName(k), k = 1..A.
Operation& slot(Ledger& ledger, int n);

// A month is in memory when slot 0 holds an operation.
bool monthInMemory(Ledger& ledger);
// The month's operations: the slots before the first date 0 (N + 1 when
// every slot holds one).
int operationCount(Ledger& ledger);
// The month file name is a real name: neither empty nor the one blank.
bool hasFileName(const Ledger& ledger);
// The month in memory holds work that ending the program would lose.
bool holdsUnsavedWork(Ledger& ledger);

}  // namespace gestiva::ledger
