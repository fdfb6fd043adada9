// SPDX-License-Identifier: GPL-3.0-or-later
// The long number form of a double (the statement's unrounded net
// interest), and the bank's fixed-width number fields.

#include <gtest/gtest.h>

#include "common/bank_numbers.h"

namespace gestiva::bank {
namespace {

TEST(LongNumberOfDouble, SixteenDigitsOfTheDouble) {
    EXPECT_EQ(longNumberOfDouble(40.52777862548828 - 12.15833377838135), " 28.36944484710693 ");
    EXPECT_EQ(longNumberOfDouble(-0.5), "-.5 ");
    EXPECT_EQ(longNumberOfDouble(1e16), " 1E+016 ");
}

TEST(NumberInChars, LastCharactersOfTheBareForm) {
    EXPECT_EQ(inChars(5, 2), " 5");
    EXPECT_EQ(inChars(12, 2), "12");
    EXPECT_EQ(inChars(5, 3), "  5");
    EXPECT_EQ(inChars(365, 3), "365");
    EXPECT_EQ(inChars(-5, 3), " -5");
}

}  // namespace
}  // namespace gestiva::bank
