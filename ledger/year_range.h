// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the annual functions share: the range of months they work on, asked
// in one dialogue together with the print flag; the walk of that range in
// year segments; the month-file name of a year and a month; and the frame
// every reader of a year segment follows to open its month files (a missing
// file is skipped without a word, an empty one is damaged and ends the
// segment), given to the year scan (common/year_scan.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"
#include "common/year_scan.h"
#include "ledger/ledger_report.h"
#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Years are the three digits 0 .. 999 (see fullYear); months are 1 .. 12.
struct YearRange {
    int startYear = 0;
    int startMonth = 1;
    int endYear = 0;
    int endMonth = 12;
    bool printing = false;
};

// The number of months from the start month to the end month, both
// included.
int monthsInRange(const YearRange& range);

// The range dialogue: print flag, start year and month, end year and month.
// Nothing when the user cancelled (wrong answers are silent, except an end
// before the start, which says so and waits for a key).
std::optional<YearRange> askYearRange(Ledger& ledger);

// Calls `reader` with (year, first month, last month) once for every year
// of the range, in order: the start year from the start month, the years
// in between whole, the end year up to the end month.
using YearSegmentReader = std::function<void(int year, int firstMonth, int lastMonth)>;
void walkYearRange(const YearRange& range, const YearSegmentReader& reader);

// The three digits of a year: 7 -> "007".
std::string yearDigits(int year);
// "CA" + the year's three digits + "M" + the month's two digits + ".CCA".
// RunError err::BadIndex for a year outside 0 .. 999 or a month outside
// 1 .. 12.
std::string monthFileName(int year, int month);

// The months first .. last of `year`, for the year scan.
std::vector<YearScanMonth> segmentMonths(int year, int firstMonth, int lastMonth);

// The year scan's hooks as every annual function has them: the month
// looked for names the month in memory, whose operations are emptied
// (every date 0); a missing file is skipped without a word; an empty one
// is reported (reportDamagedMonthFile). Opening and reading are steps at
// the year scan's places. `found` is the function's own.
YearScanHooks segmentHooks(Ledger& ledger, LedgerReport& report, std::function<void(const YearScanMonth&)> found);

// The damaged-file notice for a month file that holds nothing: the message,
// the key pause, and the month in memory without a name. The pending
// printer line, if any, is ended so that it does not run into the next.
void reportDamagedMonthFile(Ledger& ledger, LedgerReport& report, const std::string& name);

}  // namespace gestiva::ledger
