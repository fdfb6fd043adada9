// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/typed_year.h"

#include "common/calendar_year.h"

namespace gestiva {

namespace {

// The value of a text of exactly `count` digits, or -1.
int digitsValue(std::string_view text, std::size_t count) {
    // The exact length also bounds the value: the callers ask for 3 or 4 digits, so the int cannot
    // overflow.
    if (text.size() != count) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> threeDigitsOfWholeYear(std::string_view typed) {
    const int year = digitsValue(typed, 4);
    // The -1 of a text that is not four digits falls below the first year, so this one test
    // refuses it too.
    if (year < FirstNamedYear || year > LastNamedYear) return std::nullopt;
    return yearDigitsText(digitsOfFullYear(year));
}

std::optional<std::string> wholeYearOfThreeDigits(std::string_view typed) {
    const int digits = digitsValue(typed, 3);
    // Zero is a valid result, as «000» reads as 0; only -1 means no year.
    if (digits < 0) return std::nullopt;
    return fullYearText(digits);
}

}  // namespace gestiva
