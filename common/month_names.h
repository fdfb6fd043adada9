// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian month names, nine characters each, padded with blanks.

#include <array>
#include <string_view>

namespace gestiva {

inline constexpr std::array<std::string_view, 12> MonthNames = {
    "GENNAIO  ", "FEBBRAIO ", "MARZO    ", "APRILE   ", "MAGGIO   ", "GIUGNO   ",
    "LUGLIO   ", "AGOSTO   ", "SETTEMBRE", "OTTOBRE  ", "NOVEMBRE ", "DICEMBRE ",
};

// Name of month 1 .. 12 (nine characters). Throws RunError err::BadIndex (9)
// for any other month.
std::string_view monthName(long long month);

// The first three letters of the name ("GEN" .. "DIC"); three blanks for a
// month outside 1 .. 12.
std::string_view monthAbbreviation(long long month);

}  // namespace gestiva
