// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ledger_state.h"

#include <algorithm>

namespace gestiva::ledger {

// Makes the ledger's tables from the chart's limits and answers questions about the month they
// hold. The row counts are read back from the table sizes, so they agree with what makeTables
// built. Slot 0 decides whether a month is present, through checked access.
int lastSlot(const Ledger& ledger) { return static_cast<int>(ledger.month.operations.size()) - 1; }

int accountRows(const Ledger& ledger) { return static_cast<int>(ledger.month.results.accountIncome.size()) - 1; }

// A limit of 200 operations gives 201 slots, numbered 0 to 200, and lastSlot then returns 200.
void makeTables(Ledger& ledger, const ChartOfAccounts& chart) {
    // Sizes as doubles first, so that a limit far too large for memory is
    // failure 7 before it becomes an index.
    const double slots = static_cast<double>(std::max(0LL, chart.operations())) + 1.0;
    const double accounts = static_cast<double>(chart.accounts()) + 1.0;
    Machine& m = ledger.machine;
    m.checkTableSize(slots, sizeof(Operation));
    m.checkTableSize(accounts, 2 * sizeof(std::string) + 4 * sizeof(float));

    const auto accountSlots = static_cast<std::size_t>(accounts);
    ChartOfAccounts held = chart;
    held.incomeNames.resize(accountSlots - 1);
    held.expenseNames.resize(accountSlots - 1);

    MonthLedger month;
    month.operations.assign(static_cast<std::size_t>(slots));
    month.results.makeAccountTables(accountSlots - 1);

    // The ledger is touched only after both size checks and all allocations have succeeded. The
    // old month is replaced whole, its file name and unsaved mark included.
    ledger.chart = std::move(held);
    ledger.month = std::move(month);
    ledger.tablesMade = true;
}

Operation& slot(Ledger& ledger, int n) { return checkedAt(ledger.month.operations, n); }

bool monthInMemory(Ledger& ledger) { return slot(ledger, 0).date != 0.0f; }

int operationCount(Ledger& ledger) { return static_cast<int>(ledger.month.operationCount()); }

bool hasFileName(const Ledger& ledger) { return !ledger.month.fileName.empty() && ledger.month.fileName != " "; }

bool holdsUnsavedWork(Ledger& ledger) { return ledger.month.unsaved && monthInMemory(ledger); }

}  // namespace gestiva::ledger
