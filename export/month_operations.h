// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations of one month file, read with the suite's month-file scan
// by the same rule as the year-end summary: the results record and the
// chart's A account rows are read and dropped, then the opening balance,
// then one operation record for each slot 0 .. N while the file lasts.

#include <string>

#include "common/chart.h"
#include "common/month_file_scan.h"

namespace gestiva {
class Disk;
}

namespace gestiva::exporter {

// A month file that cannot be exported: empty, or ending among its account
// rows (the ledger calls it "sciupato").
struct SpoiltMonthFile {};

// Opens the month file `name` of `disk` with `scan` and reads it up to its
// operation records; returns its opening balance. The records are then
// read with scan.readOperations(operationSlots(chart.operations()), ...).
// Throws SpoiltMonthFile, and the reader's RunErrors (53 when the file is
// missing, 62 when it ends inside a record, 6 for a number beyond single
// precision).
float openMonthOperations(MonthFileScan& scan, Disk& disk, const std::string& name, const ChartOfAccounts& chart);

// The name of the account an operation refers to: income account k for a
// positive amount, expense account k for a negative one, with the blanks
// and full stops that fit it to 20 characters taken off; empty for an
// amount of 0 or a code with no account.
std::string accountNameOf(const ChartOfAccounts& chart, long long code, float amount);

}  // namespace gestiva::exporter
