// The long number form of a double (the statement's unrounded net
// interest) agrees with the shared form on every value a float can hold.

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "bank/numbers.h"

namespace gestiva::bank {
namespace {

TEST(LongNumberOfDouble, AgreesWithTheSingleForm) {
    std::mt19937 rng(4);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 20000; ++i) {
        float f = std::bit_cast<float>(any(rng));
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(longNumberOfDouble(f), longNumber(f)) << f;
    }
    for (float f : {0.0f, 30.0f, -2.5f, 5.3f, 0.1f, 0.001f, 1e17f, 0.05f, 123456789.0f, 0.25f})
        EXPECT_EQ(longNumberOfDouble(f), longNumber(f)) << f;
}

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
