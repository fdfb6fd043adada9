// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A typed line that must hold a number, as for the opening balance of the
// month-file finder.

#include <string_view>

#include "platform/machine.h"

namespace gestiva::finder {

// The notice for a typed text that is not a number.
inline constexpr std::string_view NotANumberNotice = "?Non e' un numero: riscrivi";

// True when the text, its blanks ignored, is a number and nothing else: an
// optional sign, digits with at most one decimal point (at least one
// digit), and an optional exponent ("E" or "D", either case, an optional
// sign and at least one digit). The empty text is not a number.
bool isNumberText(std::string_view text);

// Reads typed lines (without staying on the line) until one holds a number
// within the single-precision range, and returns its value. Any other text
// is refused: the notice and a line end are printed and the number is
// typed again on the next row.
float readTypedNumber(Machine& m);

}  // namespace gestiva::finder
