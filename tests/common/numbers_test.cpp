// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {
namespace {

// Only an exact tie goes to the even side: 2.5 gives 2 and 3.5 gives 4, while the floats next to
// 2.5 on either side, 2.4999998 and 2.5000002, go to 2 and 3 as usual.
TEST(RoundWhole, HalvesGoToTheEvenNeighbour) {
    const struct {
        float in;
        long long out;
    } cases[] = {
        {2.5f, 2}, {3.5f, 4},       {-2.5f, -2},     {-0.5f, 0},  {0.5f, 0},
        {1.5f, 2}, {2.4999998f, 2}, {2.5000002f, 3}, {20.0f, 20}, {-7.6f, -8},
    };
    for (const auto& c : cases) EXPECT_EQ(roundWhole(c.in), c.out) << c.in;
}

// Values beyond long long, infinity included, are held at its nearer limit instead of wrapping,
// and NaN becomes 0. YearTotals depends on the NaN rule: a code that is no number lands on account
// 0.
TEST(RoundWhole, OutOfRangeAndNaN) {
    EXPECT_EQ(roundWhole(1e30f), LLONG_MAX);
    EXPECT_EQ(roundWhole(-1e30f), LLONG_MIN);
    EXPECT_EQ(roundWhole(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(roundWhole(std::numeric_limits<float>::infinity()), LLONG_MAX);
}

// Blanks are skipped even inside a number, so "1 5" is 15 and "- 4 . 2 5" is -4.25. Reading ends
// at the first character that cannot continue the number: "1.2.3" gives 1.2. D works as an
// exponent letter like E, and an exponent without digits counts for nothing, so "12E+" is 12. A
// value too small for a float, such as 1E-60, quietly becomes 0.
TEST(NumberValue, Cases) {
    const struct {
        const char* in;
        float out;
    } cases[] = {
        {"12.50", 12.5f}, {"-30", -30.0f},       {"12/3", 12.0f},
        {"1 5", 15.0f},   {"abc", 0.0f},         {"", 0.0f},
        {"1,5", 1.0f},    {" 12.5 euro", 12.5f}, {"-.5", -0.5f},
        {".5", 0.5f},     {"+7", 7.0f},          {"1.5E+03", 1500.0f},
        {"2D2", 200.0f},  {"2e-1", 0.2f},        {"12E", 12.0f},
        {"12E+", 12.0f},  {"1.2.3", 1.2f},       {"- 4 . 2 5", -4.25f},
        {"-", 0.0f},      {".", 0.0f},           {" 1.234568E+07 ", 12345680.0f},
        {"5.3", 5.3f},    {"1E-60", 0.0f},       {"x12", 0.0f},
        {"\xAC", 0.0f},   {"3", 3.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(numberValue(c.in), c.out) << c.in;
}

// Too large a value raises a failure instead of giving infinity, for either sign and also for a
// long row of digits with no exponent.
TEST(NumberValue, BeyondSinglePrecisionIsOverflow) {
    for (const char* text : {"1E39", "-1E39", "99999999999999999999999999999999999999999"}) {
        try {
            (void)numberValue(text);
            // Reached only when nothing was thrown; without it a missing failure would pass
            // unnoticed.
            ADD_FAILURE() << text;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::NumberOverflow) << text;
        }
    }
    // The largest seven-digit form that still fits a float must stay readable, since plainNumber
    // writes it.
    EXPECT_EQ(numberValue("3.402823E+38"), 3.402823e38f);
}

// The first place holds a blank or the minus, and a blank always follows. At most seven digits are
// kept: 9999999 stays plain, while 12345678 needs eight and turns into 1.234568E+07. At the small
// end .01 is plain and .001 is 1E-03. The float 0.01f lies a little below .01, so the form has to
// be chosen from the rounded digits.
TEST(PlainNumber, Cases) {
    const struct {
        float in;
        const char* out;
    } cases[] = {
        {300.0f, " 300 "},
        {-12.5f, "-12.5 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {-0.5f, "-.5 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {9999999.0f, " 9999999 "},
        {0.25f, " .25 "},
        {5.3f, " 5.3 "},
        {0.1f, " .1 "},
        {1500.0f, " 1500 "},
        {-500.0f, "-500 "},
        {123.45678f, " 123.4568 "},
        {0.01f, " .01 "},
        {0.05f, " .05 "},
        {0.001f, " 1E-03 "},
        {0.00125f, " 1.25E-03 "},
        {-0.0099999998f, "-.01 "},
        {3.402823e38f, " 3.402823E+38 "},
        {1e-30f, " 1E-30 "},
        {20.0f, " 20 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumber(c.in), c.out) << c.in;
}

TEST(PlainNumber, NonFiniteValues) {
    EXPECT_EQ(plainNumber(std::numeric_limits<float>::infinity()), " INF ");
    EXPECT_EQ(plainNumber(-std::numeric_limits<float>::infinity()), "-INF ");
    EXPECT_EQ(plainNumber(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

// Integers keep all their digits, with no seven-digit limit or exponent. LLONG_MIN is the hard
// case, because its positive counterpart does not fit in a long long.
TEST(PlainNumber, WholeNumbersHeldAsIntegers) {
    EXPECT_EQ(plainNumber(53), " 53 ");
    EXPECT_EQ(plainNumber(-7), "-7 ");
    EXPECT_EQ(plainNumber(0), " 0 ");
    EXPECT_EQ(plainNumber(20LL), " 20 ");
    EXPECT_EQ(plainNumber(LLONG_MIN), "-9223372036854775808 ");
}

// The texts are compared, not the floats, because digits past the seventh are lost: 12345678 is
// written as 1.234568E+07 and reads back as 12345680.
TEST(PlainNumber, ReadsBackToTheSameSevenDigits) {
    for (float v : {12345678.0f, -0.5f, 0.001f, 123.45678f, -1e-30f, 3.0e38f}) {
        const float back = numberValue(plainNumber(v));
        EXPECT_EQ(plainNumber(back), plainNumber(v)) << v;
    }
}

// The result is as wide as the picture, and the comma counts as a position as well as asking for
// groups of three. A minus uses up a # unless a leading + reserves a place for the sign. A number
// that does not fit is written in full behind a %, so 1000 in "###.##" gives "%1000.00".
TEST(FormatPicture, TheLedgerPictures) {
    const struct {
        const char* picture;
        float in;
        const char* out;
    } cases[] = {
        {"#########,.##", 1234.5f, "     1,234.50"},
        {"#########,.##", -1234.5f, "    -1,234.50"},
        {"########,.##", 1234567.0f, "1,234,567.00"},
        {"######,.##", 0.0f, "      0.00"},
        {"###.##", 12.5f, " 12.50"},
        {"###.##", 1000.0f, "%1000.00"},
        {"#####.##", -12.5f, "  -12.50"},
        {"+#########,.##", 1234.5f, "     +1,234.50"},
        {"+#######.##", 12.5f, "     +12.50"},
        {"+#####.##", -12.5f, "   -12.50"},
        {"+######,##", 12345.6f, "   +12,346"},
        {"##", 5.0f, " 5"},
        {"##", 123.0f, "%123"},
        {"#########,.##", 0.0f, "         0.00"},
        {"#########,.##", -1234567.5f, "-1,234,567.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPicture(c.picture, c.in), c.out) << c.picture << " " << c.in;
}

// Rounding comes before the width check, so 99.6 in "##" becomes 100 and overflows. The literal
// 999999.995f is already 1000000 as a float, because the next float below is 999999.9375.
TEST(FormatPicture, EdgeCases) {
    const struct {
        const char* picture;
        float in;
        const char* out;
    } cases[] = {
        {"###.##", 0.5f, "  0.50"},  // "0" before the point where it fits
        {"#.##", -0.5f, "-.50"},     // the minus takes the only position
        {".##", -0.5f, "%-0.50"},    // no position for the minus
        {"+.##", 0.5f, "+.50"},
        {"##", 99.6f, "%100"},  // rounding makes it overflow
        {"##", 2.5f, " 2"},     // halves to even
        {"##", 3.5f, " 4"},
        {"###.##", 0.125f, "  0.12"},   // an exact tie goes to even
        {"###.##", -0.001f, "  0.00"},  // a rounded zero has no minus
        {"+#####.##", 0.0f, "    +0.00"},
        {"#########,.##", -12345678.0f, "%-12,345,678.00"},
        {"+#########,.##", -1234567.5f, " -1,234,567.50"},
        {"+##,.##", 12345.0f, "%+12,345.00"},
        {"###,", 1234.0f, "%1,234"},
        {"####,", 1234.0f, "1,234"},
        {"########,.##", 999999.995f, "1,000,000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPicture(c.picture, c.in), c.out) << c.picture << " " << c.in;
    // Infinity overflows whatever the width, and its minus stands after the %.
    EXPECT_EQ(formatPicture("##", std::numeric_limits<float>::infinity()), "%INF");
    EXPECT_EQ(formatPicture("##", -std::numeric_limits<float>::infinity()), "%-INF");
}

TEST(LongNumber, Cases) {
    const struct {
        float in;
        const char* out;
    } cases[] = {
        {30.0f, " 30 "},
        {5.5f, " 5.5 "},
        {-2.5f, "-2.5 "},
        {0.0f, " 0 "},
        {5.3f, " 5.300000190734863 "},
        {0.1f, " .1000000014901161 "},
        {0.001f, " 1.000000047497451E-003 "},
        {-0.001f, "-1.000000047497451E-003 "},
        {1e15f, " 999999986991104 "},
        {12345678.0f, " 12345678 "},
        {1e17f, " 9.999999843067494E+016 "},
        {144115188075855872.0f, " 1.441151880758559E+017 "},
        {0.5f, " .5 "},
        {0.0625f, " 6.25E-002 "},
        {1234.5677f, " 1234.567749023438 "},
        {-0.1f, "-.1000000014901161 "},
    };
    for (const auto& c : cases) EXPECT_EQ(longNumber(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace gestiva
