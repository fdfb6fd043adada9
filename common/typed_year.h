// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Years as the user types them: the suite's three digits (992, 026) or the
// whole year (1992, 2026). The three digits stand for 1900 to 2899 (see
// calendar_year.h), so the whole years of that span are the only ones with
// three digits of their own.

#include <optional>
#include <string>
#include <string_view>

namespace gestiva {

// The three digits of a year typed whole: "2026" gives "026", "1992" gives
// "992". Nothing for any other text (not four digits, or a year outside
// 1900 to 2899), which the prompt then treats as it always has.
std::optional<std::string> threeDigitsOfWholeYear(std::string_view typed);

// The whole year of a year typed with the three digits: "026" gives
// "2026", "992" gives "1992". Nothing for any other text.
std::optional<std::string> wholeYearOfThreeDigits(std::string_view typed);

}  // namespace gestiva
