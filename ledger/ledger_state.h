// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ledger's program-wide state: the chart of accounts as the ledger
// holds it, the one month in memory with its balance results, and the few
// switches that live for the whole run. The tables are made once from the
// chart (makeTables) with a fixed size and never grow; every function of
// the ledger is a plain procedure over a `Ledger`.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_ledger.h"
#include "platform/disk.h"
#include "platform/machine.h"
#include "common/calendar_year.h"
#include "platform/run_error.h"

namespace gestiva::ledger {

// Separator between the fields of one record of a month file.
constexpr char FieldSeparator = '\r';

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
    // The month file as this program loaded or last saved it: a save over
    // it asks first when another program has changed it since.
    std::optional<FileIdentity> monthFileOnDisk;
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
