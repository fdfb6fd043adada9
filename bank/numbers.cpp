/*
 * Turns numbers into text and narrows doubles to single precision. The single-precision formatters
 * build on longNumber: one drops its last character, the next fits that result to a fixed width.
 * The double formatter picks whole, decimal or exponent form itself and hands over only infinities
 * and NaN.
 */
#include "bank/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gestiva::bank {

std::string longNumberBare(float value) {
    std::string text = longNumber(value);
    if (!text.empty()) text.pop_back();
    return text;
}

// Blanks pad on the left and the cut keeps the last characters, so a number wider than the field
// loses its leading ones. The width must be at least 1.
std::string inChars(float value, int width) {
    std::string text = std::string(static_cast<std::size_t>(width - 1), ' ') + longNumberBare(value);
    return text.substr(text.size() - static_cast<std::size_t>(width));
}

float toSingle(double value) {
    // Halfway between the largest float and 2^128 and beyond rounds to
    // infinity.
    constexpr double overflow = 0x1.ffffffp127;
    // Tested before the cast, since converting a double outside float's range is undefined in C++.
    if (value >= overflow) return std::numeric_limits<float>::infinity();
    if (value <= -overflow) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string longNumberOfDouble(double value) {
    if (!std::isfinite(value)) return longNumber(static_cast<float>(value));
    std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    double magnitude = std::fabs(value);
    if (magnitude == std::nearbyint(magnitude) && magnitude < 1e16) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
        return sign + digits + " ";
    }
    // 16 significant digits: d.ddddddddddddddde±xx
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.15e", magnitude);
    std::string mantissa = std::string(1, scientific[0]) + std::string(scientific + 2, 15);
    // Digit, point, 15 decimals and "e" fill indexes 0 to 17, so the signed exponent starts at 18.
    int exponent = std::atoi(scientific + 18);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string body;
    // 0.05 has mantissa "5" and exponent -2 and becomes "5E-002".
    if (exponent < -1 || exponent > 15) {
        body = mantissa.substr(0, 1) + "." + mantissa.substr(1);
        if (mantissa.size() == 1) body.pop_back();
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += exp;
    } else if (exponent < 0) {
        body = "." + mantissa;  // 0.1 to 0.999...: no "0" before the point
    } else {
        std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        // Rounding to 16 digits can remove the fraction: the next double above 100 leaves mantissa
        // "1" with exponent 2, and two zeros restore "100".
        if (mantissa.size() <= whole) {
            body = mantissa + std::string(whole - mantissa.size(), '0');
        } else {
            body = mantissa.substr(0, whole) + "." + mantissa.substr(whole);
        }
    }
    return sign + body + " ";
}

}  // namespace gestiva::bank
