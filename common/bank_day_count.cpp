// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_day_count.h"

#include <cmath>

#include "common/bank_account.h"
#include "common/calendar_year.h"
#include "platform/run_error.h"

namespace gestiva {

// The bank's year has 366 days: February always has 29.
int monthLength(int month) { return daysInMonth(month, true); }

bool isValidValueDate(float day, float month) {
    // Also turns away NaN and infinity, so the cast to int below is exact.
    if (!isWhole(day) || !isWhole(month)) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    return day <= static_cast<float>(monthLength(static_cast<int>(month)));
}

float dayCount(float day, float month) {
    // Tested before rounding: 12.4 would otherwise pass as month 12, and a huge month would raise
    // the failure of wholeNumber instead.
    if (std::isfinite(month) && month > 12) raise(err::OutOfMonth, "month above 12");
    int m = wholeNumber(month);
    if (m > 12) raise(err::OutOfMonth, "month above 12");
    if (m < 1) raise(err::BadIndex, "month below 1");
    int d = wholeNumber(day);
    // For 1/3 this is 31 - 1 = 30, and April to December add 275, giving 305. The day is not
    // checked against the month here.
    int days = monthLength(m) - d;
    for (int later = m + 1; later <= 12; ++later) days += monthLength(later);
    return static_cast<float>(days);
}

}  // namespace gestiva
