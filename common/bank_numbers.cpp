// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/run_error.h"

namespace gestiva {

std::string longNumberBare(float value) {
    std::string text = longNumber(value);
    // The emptiness test is needed because pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// The width must be at least 1. A longer number loses its leading characters: 366 in two
// characters is "66".
std::string inChars(float value, int width) {
    std::string text = std::string(static_cast<std::size_t>(width - 1), ' ') + longNumberBare(value);
    return text.substr(text.size() - static_cast<std::size_t>(width));
}

float toSingle(double value) {
    // Halfway between the largest float and 2^128 and beyond would round
    // to infinity.
    constexpr double Overflow = 0x1.ffffffp127;
    // Written as a negated range test so that NaN, for which both comparisons are false, raises
    // the failure too.
    if (!(value < Overflow && value > -Overflow)) raise(err::NumberOverflow, "value beyond single precision");
    return static_cast<float>(value);
}

}  // namespace gestiva
