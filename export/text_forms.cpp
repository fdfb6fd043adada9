// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/text_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace gestiva::exporter {

std::string decimalText(double value, int decimals, char decimalMark) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    if (decimalMark != '.')
        for (char& c : text)
            if (c == '.') c = decimalMark;
    return text;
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

std::string spreadsheetText(std::string text) {
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        text.insert(text.begin(), '\'');
    return text;
}

}  // namespace gestiva::exporter
