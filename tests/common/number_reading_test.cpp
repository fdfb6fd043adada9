#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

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
