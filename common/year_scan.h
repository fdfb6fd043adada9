// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan of a run of month files, as every yearly report reads them (the
// year-end summary and the ledger's annual functions): month by month, in
// order, each file looked for, opened and read once.
//
// At each month: the program is told the month is looked for; a month
// read cleanly ahead (month_read_ahead.h, for the totals) is found and its
// amounts are taken; any other is opened, a missing file (53) skipping the
// month; a file found that holds nothing is damaged and ends the scan;
// otherwise it is read. Opening and reading are steps of the program's
// error screen at the places it gives (without an error screen their
// failures end the scan): a retry of the reading reads the month again
// from its first byte, onto the figures as they were before it.
//
// What the program says at each turn (the messages of a month looked for,
// missing, found or damaged) is given by its hooks; the scan says nothing
// itself.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/month_file_scan.h"

namespace gestiva {

class Machine;
class YearTotals;

struct YearScanMonth {
    int month = 1;     // 1 .. 12
    std::string name;  // its month file
};

// Months `firstMonth` to `lastMonth` of the year whose text is
// `yearText` (its three digits), each with its month file's name.
std::vector<YearScanMonth> monthsOfYear(std::string_view yearText, int firstMonth = 1, int lastMonth = 12);

struct YearScanHooks {
    int openPlace = 0;  // the error screen's place of opening a month file
    int readPlace = 0;  // and of reading it
    // Every hook may be left empty.
    std::function<void(const YearScanMonth&)> looking;  // before the month is looked for
    std::function<void(const YearScanMonth&)> missing;  // no such file: the month is skipped
    std::function<void(const YearScanMonth&)> found;    // the file is there and will be read
    std::function<void(const YearScanMonth&)> damaged;  // it holds nothing: the scan ends
};

enum class YearScanEnd { Whole, Damaged, Stopped };

// Reads every month found with `read`, which is given the file from its
// first byte, and again from it when the reading is retried: it must start
// its figures afresh each time, and leave showing them to `done`. `done`
// (if given) follows each month's reading, once; false from it stops the
// scan there (Stopped).
using MonthFileReading = std::function<void(const YearScanMonth&, MonthFileScan&)>;
using MonthDone = std::function<bool(const YearScanMonth&)>;
YearScanEnd scanMonthFiles(Machine& m, const std::vector<YearScanMonth>& months, const YearScanHooks& hooks,
                           const MonthFileReading& read, const MonthDone& done = {});

// Adds the income and expense of every operation record of the months
// found into `totals`, the months with `accounts` account rows and at most
// `records` operation records each. A sum that overflows is raised once
// its month has been read to its end, outside the reading's step.
YearScanEnd scanMonthTotals(Machine& m, const std::vector<YearScanMonth>& months, const YearScanHooks& hooks,
                            YearTotals& totals, long long accounts, long long records);

}  // namespace gestiva
