#pragma once
// One month file of an export, as read.

#include <string>

#include "export/month_operations.h"
#include "export/month_range.h"

namespace gestiva::exporter {

struct ExportMonth {
    MonthOfYear month;
    std::string fileName;  // as it is named in the folder's listing rule: "CA992M03.CCA"
    MonthOperations data;
};

// The ISO date (yyyy-mm-dd) of an operation's day in its month. Days are
// typed freely in the ledger; a day outside the month is held to its first
// or last day (`clamped` tells), a fraction rounded, halves to even.
std::string isoDate(const MonthOfYear& m, float day, bool* clamped = nullptr);

}  // namespace gestiva::exporter
