// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/number_reading.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

// Floats become text and text becomes floats here. Reading tries a strict short path first, then a
// tolerant rule that drops blanks and stops at the first character it cannot use. The two free
// formats take rounded digits and an exponent from the C library and choose fixed or exponent form
// by that exponent; the picture format fits a number into given positions. Infinities and NAN are
// turned aside before digits are taken.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal digits and exponent of |value| rounded to `significant`
// digits: value = d.ddd x 10^exponent. The C library rounds the exact
// binary value, so a tie (only possible when it is exact) goes to even.
struct Decimal {
    std::string digits;  // trailing zeros dropped, at least one digit
    int exponent = 0;
};

// The magnitude must be finite: the text of an infinity or NAN has no 'e' to end the loop below.
// With 7 digits, 1234.5 prints as 1.234500e+03 and gives digits 12345, exponent 3.
Decimal decimalDigits(double magnitude, int significant) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    Decimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) d.digits.push_back(*p);
    // Taken after rounding, so a carry is already in it: single-precision 0.01 lies just under
    // 0.01 but prints as 1.000000e-02, exponent -2.
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Fixed form of a decimal: no "0" before the point of a value below 1, no
// point when nothing follows it.
std::string fixedForm(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    std::string whole, fraction;
    if (n > d.exponent + 1) {
        whole = d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1);
        fraction = d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
    } else {
        whole = d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    }
    return fraction.empty() ? whole : whole + "." + fraction;
}

// Exponent form: first digit, the point and the other digits (when there
// are any), "E", the sign and at least `exponentDigits` digits.
std::string exponentForm(const Decimal& d, int exponentDigits) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%0*d", d.exponent < 0 ? '-' : '+', exponentDigits, std::abs(d.exponent));
    return s + buf;
}

// The form of a value that is not finite, between sign position and blank.
std::string nonFinite(float value) {
    // Tested first, because NAN compares false with 0 and would come out as INF below.
    if (std::isnan(value)) return " NAN ";
    return value < 0 ? "-INF " : " INF ";
}

std::string groupThousands(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

}  // namespace

long long roundWhole(float value) {
    if (std::isnan(value)) return 0;
    const double whole = std::nearbyint(static_cast<double>(value));
    // The bound is 2^63, which a double holds exactly, as it cannot hold LLONG_MAX; converting a
    // value outside the range of long long would be undefined.
    if (whole >= 9223372036854775808.0) return LLONG_MAX;
    if (whole <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(whole);
}

std::optional<float> plainDecimalValue(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const std::optional<float> value = readPlainDecimal(p, end);
    // The reader also succeeds on a mere beginning: 12 3 stops at the 3 and is refused here. On
    // failure p has not moved, and the result is empty either way.
    if (p != end) return std::nullopt;
    return value;
}

float numberValue(std::string_view text) {
    if (const std::optional<float> value = plainDecimalValue(text)) return *value;
    return numberValueByGeneralRule(text);
}

float numberValueByGeneralRule(std::string_view text) {
    std::string s;
    // Blanks go wherever they stand, so 1 2 reads as 12.
    for (char c : text)
        if (c != ' ') s.push_back(c);

    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    bool anyDigit = false, point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            anyDigit = true;
            number.push_back(s[i]);
        } else if (s[i] == '.' && !point) {
            point = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0f;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        // Written as e whatever the text has, since strtof does not take D for an exponent letter.
        // The part is added only when it has a digit, so 12E+ reads as 12.
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        bool expDigit = false;
        for (; j < s.size() && isDigit(s[j]); ++j) {
            expDigit = true;
            exponent.push_back(s[j]);
        }
        if (expDigit) number += exponent;
    }
    errno = 0;
    const float value = std::strtof(number.c_str(), nullptr);
    // ERANGE can also mean a result too small for a float, which is returned as it is; only an
    // infinity raises.
    if (errno == ERANGE && std::isinf(value)) raise(err::NumberOverflow, "number too large: " + number);
    return value;
}

bool isNonFiniteText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    return text == "INF" || text == "NAN";
}

float storedValue(float value) {
    if (!std::isfinite(value)) raise(err::NumberOverflow, "value beyond single precision");
    return value;
}

std::string plainNumber(float value) {
    if (!std::isfinite(value)) return nonFinite(value);
    // Negative zero equals 0 as well, so it prints without a minus.
    if (value == 0.0f) return " 0 ";
    const Decimal d = decimalDigits(std::fabs(static_cast<double>(value)), 7);
    // Fixed form covers exponents -2 to 6: 0.01 gives .01 and 9999999 stays whole, while 0.001
    // becomes 1E-03 and 10000000 becomes 1E+07.
    const std::string body = (d.exponent >= 7 || d.exponent < -2) ? exponentForm(d, 2) : fixedForm(d);
    return (value < 0 ? "-" : " ") + body + " ";
}

std::string plainNumber(long long value) {
    if (value < 0) {
        // The magnitude as unsigned, so that the smallest value is whole too.
        const unsigned long long magnitude = 0ULL - static_cast<unsigned long long>(value);
        return "-" + std::to_string(magnitude) + " ";
    }
    return " " + std::to_string(value) + " ";
}

// The cast selects the long long overload; a plain int would call this function again without end.
std::string plainNumber(int value) { return plainNumber(static_cast<long long>(value)); }

std::string formatPicture(std::string_view picture, float value) {
    if (!std::isfinite(value)) {
        const std::string s = nonFinite(value);
        return "%" + std::string(s[0] == '-' ? "-" : "") + s.substr(1, s.size() - 2);
    }
    const bool plus = !picture.empty() && picture[0] == '+';
    const std::string_view body = plus ? picture.substr(1) : picture;
    const std::size_t pointAt = body.find('.');
    const bool hasPoint = pointAt != std::string_view::npos;
    const std::string_view before = hasPoint ? body.substr(0, pointAt) : body;
    const std::string_view after = hasPoint ? body.substr(pointAt + 1) : std::string_view{};

    int wholePositions = 0, decimals = 0;
    bool commas = false;
    for (char c : before) {
        if (c == '#') ++wholePositions;
        if (c == ',') {
            // A comma is a position of its own, so #,### has five, enough for 1,234.
            ++wholePositions;
            commas = true;
        }
    }
    for (char c : after)
        if (c == '#') ++decimals;

    const double magnitude = std::fabs(static_cast<double>(value));
    std::string rounded(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, magnitude)), '\0');
    std::snprintf(rounded.data(), rounded.size() + 1, "%.*f", decimals, magnitude);
    const std::size_t dot = rounded.find('.');
    std::string whole = rounded.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : rounded.substr(dot + 1);

    const bool isZero = rounded.find_first_not_of("0.") == std::string::npos;
    // Judged after rounding: -0.004 with two decimals is 0.00 and loses its minus.
    const bool negative = value < 0 && !isZero;
    if (whole == "0") whole.clear();  // a value below 1: its "0" only where it fits
    std::string digits = commas ? groupThousands(whole) : whole;

    const std::string sign = plus ? (negative ? "-" : "+") : (negative ? "-" : "");
    // A leading + in the picture has its own place outside wholePositions; without it, a minus
    // uses up one of the positions.
    const int needed = static_cast<int>(digits.size()) + (plus ? 0 : static_cast<int>(sign.size()));
    const std::string decimalPart = hasPoint ? "." + fraction : "";

    // With the picture ##, -12 needs three positions and comes out as %-12, wider than the picture
    // but not cut.
    if (needed > wholePositions) {
        if (digits.empty()) digits = "0";
        return "%" + sign + digits + decimalPart;
    }
    // In #.## the value 0.5 has a position to spare and gives 0.50, but -0.5 spends it on the
    // minus and gives -.50.
    if (digits.empty() && needed < wholePositions) digits = "0";
    std::string text = sign + digits + decimalPart;
    if (text.size() < picture.size()) text.insert(0, picture.size() - text.size(), ' ');
    return text;
}

// Widening is exact, so the float's own binary value shows: 0.1 held as a float gives
// .1000000014901161.
std::string longNumber(float value) { return longNumberOfDouble(static_cast<double>(value)); }

std::string longNumberOfDouble(double value) {
    if (!std::isfinite(value)) return nonFinite(static_cast<float>(value));
    if (value == 0.0) return " 0 ";
    const double magnitude = std::fabs(value);
    const std::string sign = value < 0 ? "-" : " ";
    if (magnitude < 1e16 && std::nearbyint(magnitude) == magnitude) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        return sign + buf + " ";
    }
    const Decimal d = decimalDigits(magnitude, 16);
    // Fixed form starts at exponent -1, so 0.5 gives .5 but 0.05 gives 5E-002. Whole numbers from
    // 1e16 up arrive here too, 1e16 itself as 1E+016.
    const std::string body = (d.exponent < -1 || d.exponent >= 16) ? exponentForm(d, 3) : fixedForm(d);
    return sign + body + " ";
}

}  // namespace gestiva
