// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"

namespace gestiva::exporter {

std::size_t decimalChars(char* out, double value, int decimals, char decimalMark) {
    const auto copy = [out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(value)) return copy("NAN");
    if (std::isinf(value)) return copy(value < 0 ? "-INF" : "INF");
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
