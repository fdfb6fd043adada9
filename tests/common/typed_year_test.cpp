// SPDX-License-Identifier: GPL-3.0-or-later
// Years typed either way: the whole year of the span the three digits
// stand for becomes its three digits, and three digits become the whole
// year; anything else is left to the prompt.

#include "common/typed_year.h"

#include <gtest/gtest.h>

namespace gestiva {
namespace {

TEST(TypedYear, WholeYearsAndThreeDigits) {
    const struct {
        const char* typed;
        const char* threeDigits;  // of a whole year; nullptr: none
        const char* wholeYear;    // of three digits; nullptr: none
    } cases[] = {
        {"2026", "026", nullptr},    {"1992", "992", nullptr},   {"1900", "900", nullptr},   {"2899", "899", nullptr},
        {"2000", "000", nullptr},    {"1899", nullptr, nullptr}, {"2900", nullptr, nullptr}, {"0992", nullptr, nullptr},
        {"026", nullptr, "2026"},    {"992", nullptr, "1992"},   {"899", nullptr, "2899"},   {"900", nullptr, "1900"},
        {"000", nullptr, "2000"},    {"92", nullptr, nullptr},   {"abc", nullptr, nullptr},  {"20 6", nullptr, nullptr},
        {" 2026", nullptr, nullptr}, {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<std::string> digits = threeDigitsOfWholeYear(c.typed);
        const std::optional<std::string> whole = wholeYearOfThreeDigits(c.typed);
        EXPECT_EQ(digits, c.threeDigits ? std::optional<std::string>(c.threeDigits) : std::nullopt);
        EXPECT_EQ(whole, c.wholeYear ? std::optional<std::string>(c.wholeYear) : std::nullopt);
    }
}

}  // namespace
}  // namespace gestiva
