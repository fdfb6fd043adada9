// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"

namespace gestiva::exporter {

namespace {

// Cents below this many are held exactly by a double's 53 bits with a
// half cent to spare, so value * 100 keeps a step of at most 1/2.
constexpr double CentsExactBelow = 4503599627370496.0;  // 2^52

// `value` * 100 rounded to the nearest whole number, halves to even on the
// exact binary value (not on the rounded product); only for
// |value * 100| < 2^52.
long long roundedCents(double value) {
    const double product = value * 100.0;
    const double nearest = std::nearbyint(product);  // halves to even
    const double rest = product - nearest;           // exact: |rest| <= 1/2
    if (rest != 0.5 && rest != -0.5) return static_cast<long long>(nearest);
    // The product looks like a half: what rounding it dropped decides
    // which side the exact value lies on (none dropped: a true half, to even).
    const double dropped = std::fma(value, 100.0, -product);
    if (dropped > 0) return static_cast<long long>(std::ceil(product));
    if (dropped < 0) return static_cast<long long>(std::floor(product));
    return static_cast<long long>(nearest);
}

// Whole cents as "-123.45" (no sign for zero).
std::size_t centsChars(char* out, long long cents, char decimalMark) {
    char* p = out;
    unsigned long long magnitude = static_cast<unsigned long long>(cents);
    if (cents < 0) {
        *p++ = '-';
        magnitude = 0 - magnitude;
    }
    p = std::to_chars(p, p + 24, magnitude / 100).ptr;
    const unsigned rest = static_cast<unsigned>(magnitude % 100);
    *p++ = decimalMark;
    *p++ = static_cast<char>('0' + rest / 10);
    *p++ = static_cast<char>('0' + rest % 10);
    return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t decimalChars(char* out, double value, int decimals, char decimalMark) {
    const auto copy = [out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(value)) return copy("NAN");
    if (std::isinf(value)) return copy(value < 0 ? "-INF" : "INF");
    // Amounts: whole cents, written digit by digit.
    if (decimals == 2 && std::fabs(value) < CentsExactBelow / 100.0)
        return centsChars(out, roundedCents(value), decimalMark);
    // Any other value (and beyond 45 thousand billion) through the general form.
    // Correctly rounded from the exact binary value, halves to even, as
    // printf's "%.*f" writes it.
    const auto result = std::to_chars(out, out + DecimalCharsMost, value, std::chars_format::fixed, decimals);
    std::size_t length = static_cast<std::size_t>(result.ptr - out);
    // A value that rounds to zero has no sign.
    if (length > 0 && out[0] == '-' &&
        std::all_of(out + 1, out + length, [](char c) { return c == '0' || c == '.'; })) {
        std::memmove(out, out + 1, length - 1);
        --length;
    }
    if (decimalMark != '.') std::replace(out, out + length, '.', decimalMark);
    return length;
}

std::string decimalText(double value, int decimals, char decimalMark) {
    char text[DecimalCharsMost];
    return std::string(text, decimalChars(text, value, decimals, decimalMark));
}

std::string shortestText(float value, char decimalMark) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (decimalMark != '.')
        for (char& c : text)
            if (c == '.') c = decimalMark;
    return text;
}

void appendNoteAsUtf8(std::string& out, std::string_view cp437) {
    std::size_t i = 0;
    while (i < cp437.size()) {
        std::size_t run = i;
        while (run < cp437.size() && cp437[run] >= 0x20 && cp437[run] < 0x7F) ++run;
        out.append(cp437, i, run - i);
        if (run < cp437.size()) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(cp437[run++])));
        i = run;
    }
}

std::string csvRecord(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        const std::string& f = fields[i];
        const bool quoted = f.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
        if (!quoted) {
            line += f;
            continue;
        }
        line += '"';
        for (char c : f) {
            // An inner quote is written twice, so a"b becomes "a""b".
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

bool readAsFormula(std::string_view text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

std::string spreadsheetText(std::string text) {
    if (readAsFormula(text)) text.insert(text.begin(), '\'');
    return text;
}

}  // namespace gestiva::exporter
