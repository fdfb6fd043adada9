// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/month_names.h"
#include "platform/run_error.h"

namespace gestiva {
namespace {

// Names are padded with blanks on the right to the nine letters of SETTEMBRE; the loop holds the
// months not spelled out here to that width too.
TEST(MonthNames, NineCharactersEachInCalendarOrder) {
    EXPECT_EQ(monthName(1), "GENNAIO  ");
    EXPECT_EQ(monthName(3), "MARZO    ");
    EXPECT_EQ(monthName(9), "SETTEMBRE");
    EXPECT_EQ(monthName(12), "DICEMBRE ");
    for (long long m = 1; m <= 12; ++m) EXPECT_EQ(monthName(m).size(), 9u) << m;
}

// The two lookups differ outside 1 to 12: the full name raises an error, the abbreviation gives
// three blanks.
TEST(MonthNames, OutsideTheYear) {
    for (long long m : {0LL, 13LL, -1LL}) {
        try {
            (void)monthName(m);
            // Unlike FAIL, this does not return, so the abbreviation and the remaining values are
            // still checked.
            ADD_FAILURE() << m;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::BadIndex);
        }
        EXPECT_EQ(monthAbbreviation(m), "   ");
    }
}

TEST(MonthNames, Abbreviations) {
    EXPECT_EQ(monthAbbreviation(1), "GEN");
    EXPECT_EQ(monthAbbreviation(11), "NOV");
    EXPECT_EQ(monthAbbreviation(12), "DIC");
}

}  // namespace
}  // namespace gestiva
