// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Years as the suite writes them: the last three digits, as in the month
// file names ("CA992M03.CCA"). 900 to 999 are the years of the 1900s (992 is
// 1992), the lower ones those of this century and after (026 is 2026).

#include <string>

namespace gestiva {

constexpr float fullYear(float threeDigitYear) {
    return threeDigitYear + (threeDigitYear < 900.0f ? 2000.0f : 1000.0f);
}

// The same as text: 26 -> "2026", 992 -> "1992".
inline std::string fullYearText(int threeDigitYear) {
    return std::to_string(static_cast<int>(fullYear(static_cast<float>(threeDigitYear))));
}

}  // namespace gestiva
