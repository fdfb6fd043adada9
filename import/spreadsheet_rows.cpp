// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/spreadsheet_rows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gestiva::importer {

std::string spreadsheetDayText(double day) {
    if (!std::isfinite(day) || day < 1 || day > 2958465) return "";
    const long serial = static_cast<long>(std::floor(day));
    // Day 60 is the 29 February 1900 the calendar lacks; from day 61 the
    // days count from 30 December 1899, before it from the 31st.
    if (serial == 60) return "29/02/1900";
    const long sinceEpoch = serial - (serial > 60 ? 25569 : 25568);  // days after 1 January 1970
    // The civil date of a day count (H. Hinnant's civil_from_days).
    const long z = sinceEpoch + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const long d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", static_cast<int>(d % 100), static_cast<int>(m % 100),
                  static_cast<int>(y % 10000));
    return text;
}

std::string spreadsheetNumberText(double value) {
    char text[64];
    const double cents = std::round(value * 100.0);
    if (std::fabs(cents - value * 100.0) < 1e-6 && std::fabs(value) < 1e13)
        std::snprintf(text, sizeof text, "%.2f", cents / 100.0);
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace gestiva::importer
