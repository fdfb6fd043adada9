// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One month file of an export, as its operations are read: which month it
// is, its name, its opening balance and the dates its days are written as.

#include <array>
#include <string>

#include "export/month_range.h"

namespace gestiva::exporter {

struct ExportMonth {
    ExportMonth(const MonthOfYear& m, std::string name);

    MonthOfYear month;
    std::string fileName;  // as it is named in the folder's listing rule: "CA992M03.CCA"
    float openingBalance = 0;

    // isoDate(month, day), the days 1 to 31 made once for the month.
    std::string dateOf(float day) const;
    // True when isoDate(month, day) writes another day than `day` (one
    // that is not in the month).
    bool clamped(float day) const;

private:
    std::array<std::string, 32> dates_;
    long long lastDay_ = 31;
};

}  // namespace gestiva::exporter
