// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar of the interest: a fixed year of 366 days, February always 29.

namespace gestiva {

// Length of month 1..12 in the fixed calendar; 0 for any other month.
int monthLength(int month);

// True when day/month is a date of the fixed calendar (whole numbers only).
bool isValidValueDate(float day, float month);

// Days from the value date to 31/12, the value day itself not counted:
// 31/12 gives 0, 1/1 gives 365. Day and month are taken as whole numbers
// (halves to even). Failure 4 for a month above 12 (there is no 13th
// month), failure 9 for a month below 1.
float dayCount(float day, float month);

}  // namespace gestiva
