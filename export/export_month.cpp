// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/export_month.h"

#include "common/numbers.h"

namespace gestiva::exporter {

// Works out the month's dates and its length once, so that the lookups for each operation stay
// cheap.
ExportMonth::ExportMonth(const MonthOfYear& m, std::string name) : month(m), fileName(std::move(name)) {
    for (int day = 1; day < static_cast<int>(dates_.size()); ++day) {
        bool clamped = false;
        dates_[static_cast<std::size_t>(day)] = isoDate(month, static_cast<float>(day), &clamped);
        // Only the first clamped day sets the length: in a month of 28 days, 29 gives 28, and 30
        // and 31 then change nothing.
        if (clamped && lastDay_ == 31) lastDay_ = day - 1;
    }
}

bool ExportMonth::clamped(float day) const {
    const long long whole = roundWhole(day);
    return whole < 1 || whole > lastDay_;
}

std::string ExportMonth::dateOf(float day) const {
    const long long whole = roundWhole(day);
    // Slot 0 is never filled, so day 0 goes to isoDate below, as 32 does.
    if (whole >= 1 && whole < static_cast<long long>(dates_.size())) return dates_[static_cast<std::size_t>(whole)];
    return isoDate(month, day);
}

}  // namespace gestiva::exporter
