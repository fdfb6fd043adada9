// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "common/month_file_scan.h"
#include "common/number_reading.h"
#include "common/numbers.h"

namespace gestiva {
namespace {

std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

// Plain decimal texts of every shape the short path may meet, with what it
// must do: answer exactly as the general rule, and answer at all whenever
// the text lies within its bounds.
TEST(NumberReading, ShortPathGivesTheGeneralRulesValueBitForBit) {
    std::mt19937 random(20261221);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int answered = 0;
    for (int n = 0; n < 300000; ++n) {
        std::string text(static_cast<std::size_t>(pick(0, 2)), ' ');
        const int sign = pick(0, 3);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int wholeDigits = pick(0, 9), fractionDigits = pick(0, 9);
        const bool point = fractionDigits > 0 || pick(0, 3) == 0;
        std::uint64_t digits = 0;
        int digitCount = 0;
        auto addDigits = [&](int count) {
            for (int i = 0; i < count; ++i) {
                // Leading zeros now and then, and digit strings near 2^24.
                const int d = (i == 0 && pick(0, 4) == 0) ? 0 : pick(0, 9);
                text += static_cast<char>('0' + d);
                digits = digits * 10 + static_cast<std::uint64_t>(d);
                ++digitCount;
            }
        };
        addDigits(wholeDigits);
        if (point) text += '.';
        addDigits(fractionDigits);
        int exponent = point ? -fractionDigits : 0;
        bool exponentWritten = false;
        if (pick(0, 3) == 0) {
            const char letters[] = {'E', 'e', 'D', 'd'};
            text += letters[pick(0, 3)];
            const int written = pick(0, 14);
            const int expSign = pick(0, 2);
            if (expSign == 1) text += '-';
            if (expSign == 2) text += '+';
            text += std::to_string(written);
            exponent += expSign == 1 ? -written : written;
            exponentWritten = true;
        }
        text += std::string(static_cast<std::size_t>(pick(0, 2)), ' ');
        (void)exponentWritten;

        const float general = numberValueByGeneralRule(text);
        const std::optional<float> fast = plainDecimalValue(text);
        const bool withinBounds = digitCount > 0 && digits <= (1u << 24) && exponent >= -10 && exponent <= 10;
        EXPECT_EQ(fast.has_value(), withinBounds) << "«" << text << "»";
        if (fast) {
            ++answered;
            EXPECT_EQ(bitsOf(*fast), bitsOf(general)) << "«" << text << "»";
        }
        EXPECT_EQ(bitsOf(numberValue(text)), bitsOf(general)) << "«" << text << "»";
    }
    EXPECT_GT(answered, 50000);
}

// What the month files hold: the plain number form of single-precision
// values, amounts in cents and values of every magnitude.
TEST(NumberReading, PlainNumberFormsAreReadAlikeBothWays) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_int_distribution<int> cents(-100000000, 100000000);
    int answered = 0;
    for (int n = 0; n < 200000; ++n) {
        float value;
        if (n % 2 == 0) {
            value = static_cast<float>(cents(random)) / 100.0f;
        } else {
            value = std::bit_cast<float>(anyBits(random));
            if (!std::isfinite(value)) continue;
        }
        const std::string text = plainNumber(value);
        const float general = numberValueByGeneralRule(text);
        if (const std::optional<float> fast = plainDecimalValue(text)) {
            ++answered;
            EXPECT_EQ(bitsOf(*fast), bitsOf(general)) << "«" << text << "»";
        }
        EXPECT_EQ(bitsOf(numberValue(text)), bitsOf(general)) << "«" << text << "»";
    }
    EXPECT_GT(answered, 100000);
}

TEST(NumberReading, TextsBeyondTheShortPathAreLeftToTheGeneralRule) {
    for (const char* text : {"", " ", "-", ".", "1 5", "- 5", "12/3", "1,5", " 12.5 euro", "12E", "12E+", "1.2.3",
                             "1E1000", "16777217", "1E11", "1E-11", "x12", "1 E5", "0.00000000001"}) {
        EXPECT_FALSE(plainDecimalValue(text).has_value()) << "«" << text << "»";
    }
    EXPECT_EQ(bitsOf(*plainDecimalValue("-0")), bitsOf(-0.0f));
    EXPECT_EQ(bitsOf(numberValueByGeneralRule("-0")), bitsOf(-0.0f));
    EXPECT_EQ(*plainDecimalValue("16777216"), 16777216.0f);
    EXPECT_EQ(*plainDecimalValue(" 1.234568E+07 "), 12345680.0f);
}

// The texts where a short path could go wrong, each read by the short path
// of a text, by the month-file scanner as a field of a file (its own
// reading, which does not test for the end) and by the general rule: the
// short paths answer exactly when the text lies within their bounds, and
// every answer is the general rule's value, bit for bit.
TEST(NumberReading, TrickyTextsReadAlikeByEveryPath) {
    struct Case {
        const char* text;
        bool short_;  // within the short path's bounds
    };
    // clang-format off
    const Case cases[] = {
        {"16777216", true},   {"16777217", false},  {"1677721.7", false}, {"167772.16", true},   // 2^24 and one beyond
        {"16777215", true},   {"8388608.5", false}, {"0.1", true},        {".1", true},          // halves, tenths
        {"0.3", true},        {"0.7", true},        {"2.675", true},      {"1.", true},
        {"-0", true},         {"+0", true},         {"-.5", true},        {"0E0", true},          // signs and zeros
        {"1E10", true},       {"1E11", false},      {"1E-10", true},      {"1E-11", false},       // the powers' bounds
        {"0.0000000001", true}, {"0.00000000001", false}, {"12345678901", false},
        {"1.5E+03", true},    {"1.5D+03", true},    {"1.5d3", true},      {"1.5e-3", true},
        {"1.234568E+07", true}, {"9.999999E+09", true}, {"3.402823E+38", false}, {"1.175494E-38", false},
        {"1E+003", true},     {"1E0001", false},    {"1E", false},        {"1E+", false},
        {"0000000000000000001", true}, {"00000000000000000001", false},   // 19 and 20 digits
        {"  7  ", true},      {"-  7", false},      {"7 7", false},       {" 1234.56 ", true},
        {"0.33333334", false}, {"0.3333333", true}, {"4194304.5", false}, {"838860.7", true},
        {"9999999", true},    {"99999999", false},  {"1E-03", true},      {"1.25E-03", true},
        {"-1.7E+09", true},   {"4.2E-05", true},    {"12/3", false},      {"", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("«") + c.text + "»");
        const float general = numberValueByGeneralRule(c.text);
        const std::optional<float> fast = plainDecimalValue(c.text);
        EXPECT_EQ(fast.has_value(), c.short_);
        if (fast) {
            EXPECT_EQ(bitsOf(*fast), bitsOf(general));
        }
        EXPECT_EQ(bitsOf(numberValue(c.text)), bitsOf(general));

        const std::string field = std::string(c.text) + "\r";
        const char* p = field.data();
        const std::optional<float> stopped = readPlainDecimalToStopper(p);
        if (c.short_) {
            ASSERT_TRUE(stopped.has_value());
            EXPECT_EQ(bitsOf(*stopped), bitsOf(general));
            EXPECT_EQ(*p, '\r');
        }
        MonthFileScan scan(3);  // the field cut into pieces
        scan.openBytes(field);
        EXPECT_EQ(bitsOf(scan.number()), bitsOf(general));
    }
}

TEST(NumberReading, ReadingStopsAfterTheNumberAndItsBlanks) {
    const std::string text = " 12.5  \rnext";
    const char* p = text.data();
    EXPECT_EQ(readPlainDecimal(p, text.data() + text.size()), 12.5f);
    EXPECT_EQ(*p, '\r');

    const std::string refused = "1 5\r";
    const char* q = refused.data();
    EXPECT_EQ(readPlainDecimal(q, refused.data() + refused.size()), 1.0f);  // the caller sees "5" next
    EXPECT_EQ(*q, '5');

    const std::string bad = "abc";
    const char* r = bad.data();
    EXPECT_FALSE(readPlainDecimal(r, bad.data() + bad.size()).has_value());
    EXPECT_EQ(r, bad.data());
}

}  // namespace
}  // namespace gestiva
