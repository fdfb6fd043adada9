// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The months an export covers. Years are the three digits of the month-file
// names, read as the whole suite reads them (common/calendar_year.h).

#include <string>
#include <string_view>
#include <vector>

#include "export/options.h"

namespace gestiva::exporter {

struct MonthOfYear {
    std::string yearText;  // three digits, as in the file name
    int month = 1;         // 1 .. 12
    int fullYear = 0;      // the calendar year
};

// The calendar year of a three-digit year text of digits.
int calendarYear(std::string_view yearText);

// The months from the options' range, in calendar order. Throws UsageError
// for a year that is not three digits, a month outside 1 .. 12, or a range
// that ends before it starts.
std::vector<MonthOfYear> monthsOf(const Options& options);

// "CA" + year text + "M" + two-digit month + ".CCA".
std::string fileNameOf(const MonthOfYear& m);

// The ISO date (yyyy-mm-dd) of an operation's day in its month. Days are
// typed freely in the ledger; a day outside the month is held to its first
// or last day (`clamped` tells), a fraction rounded, halves to even.
std::string isoDate(const MonthOfYear& m, float day, bool* clamped = nullptr);

}  // namespace gestiva::exporter
