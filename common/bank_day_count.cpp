// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_day_count.h"

#include <array>
#include <cmath>

#include "common/bank_account.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {
constexpr std::array<int, 12> MonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

int monthLength(int month) {
    if (month < 1 || month > 12) return 0;
    return MonthLengths[static_cast<std::size_t>(month - 1)];
}

bool isValidValueDate(float day, float month) {
    if (!isWhole(day) || !isWhole(month)) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    return day <= static_cast<float>(monthLength(static_cast<int>(month)));
}

float dayCount(float day, float month) {
    if (std::isfinite(month) && month > 12) raise(err::OutOfMonth, "month above 12");
    int m = wholeNumber(month);
    if (m > 12) raise(err::OutOfMonth, "month above 12");
    if (m < 1) raise(err::BadIndex, "month below 1");
    int d = wholeNumber(day);
    int days = MonthLengths[static_cast<std::size_t>(m - 1)] - d;
    for (int later = m + 1; later <= 12; ++later) days += MonthLengths[static_cast<std::size_t>(later - 1)];
    return static_cast<float>(days);
}

}  // namespace gestiva
