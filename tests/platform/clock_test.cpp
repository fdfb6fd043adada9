// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace gestiva {
namespace {

TEST(Clock, TextsArePaddedAndAFixedClockAlwaysAnswersTheSameMoment) {
    // Month, day, hour, minute and second are single digits, so each must gain a zero.
    DateTime t{1992, 3, 5, 7, 4, 9};
    EXPECT_EQ(dateText(t), "03-05-1992");
    EXPECT_EQ(timeText(t), "07:04:09");
    EXPECT_EQ(dateText(DateTime{2026, 12, 31, 23, 59, 58}), "12-31-2026");

    Clock fixed(t);
    EXPECT_EQ(dateText(fixed.now()), "03-05-1992");
    EXPECT_EQ(timeText(fixed.now()), "07:04:09");

    Clock real;
    DateTime now = real.now();
    // Fails on a host whose date is set before 2024.
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // Declarators initialise left to right, so a is read before b; equal readings pass.
    double a = real.seconds(), b = real.seconds();
    EXPECT_LE(a, b);
}

}  // namespace
}  // namespace gestiva
