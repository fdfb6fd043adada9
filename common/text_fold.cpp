// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_fold.h"

#include <array>

namespace gestiva {

namespace {

// clang-format off
constexpr std::array<std::string_view, 26> CapitalLetters = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
};

// U+00C0 to U+00FF; the two signs of the range (multiplication, division)
// stay as they are.
constexpr std::array<std::string_view, 64> LatinLetters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0-CF ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",   // D0-DF ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0-EF àáâãäåæçèéêëìíîï
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",    // F0-FF ðñòóôõö÷øùúûüýþÿ
};
// clang-format on

}  // namespace

std::string_view foldedLetter(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return CapitalLetters[cp - U'A'];
    if (cp >= 0xC0 && cp <= 0xFF) return LatinLetters[cp - 0xC0];
    return {};
}

}  // namespace gestiva
