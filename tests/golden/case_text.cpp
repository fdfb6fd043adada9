// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/golden/case_text.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/cp437.h"

namespace gestiva::golden {

namespace {

// Turns block notation into code page 437 bytes and back, and compares lists of lines. Decoding
// takes one line without its line end, while display takes a whole byte stream and splits it at CR
// LF. Both keep control bytes and trailing blanks readable through backslash escapes. Notation
// that cannot be decoded throws std::invalid_argument, and no state is kept between calls.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// UTF-8 text to code page 437, refusing characters the code page lacks
// (utf8ToCp437 would silently give '?').
std::string textBytes(std::string_view utf8) {
    std::string bytes = utf8ToCp437(utf8);
    // The round trip finds the loss: "€" becomes "?", which does not convert back to "€", while a
    // real "?" passes.
    if (cp437ToUtf8(bytes) != utf8)
        throw std::invalid_argument("text with a character outside code page 437: " + std::string(utf8));
    return bytes;
}

}  // namespace

std::string blockLineBytes(std::string_view line) {
    std::string bytes;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') continue;
        bytes += textBytes(line.substr(textStart, i - textStart));
        // A caller that uses a final backslash to join lines must resolve it before calling.
        if (i + 1 >= line.size()) throw std::invalid_argument("a lone \\ at the end of a text");
        char e = line[++i];
        switch (e) {
            case 'r': bytes += '\r'; break;
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            case 's': bytes += ' '; break;
            case '\\': bytes += '\\'; break;
            case 'x': {
                // Exactly two digits are taken, so \x1Bx1 gives byte 27 and then the text "x1". A
                // digit past the end counts as -1, like a wrong one.
                int hi = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                int lo = i + 2 < line.size() ? hexDigit(line[i + 2]) : -1;
                if (hi < 0 || lo < 0) throw std::invalid_argument("\\x needs two hex digits");
                bytes += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: throw std::invalid_argument(std::string("unknown escape \\") + e);
        }
        textStart = i + 1;
    }
    bytes += textBytes(line.substr(textStart));
    return bytes;
}

std::vector<std::string> bytesAsBlockLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        open = true;
        // Tested before the lone CR, which would otherwise take the first half of a line end.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // Trailing blanks are made visible, as a case would write them.
            std::size_t keep = current.find_last_not_of(' ');
            // "Casa" with two blanks keeps 4 characters and gains two \s; a line of blanks alone
            // keeps 0 and becomes all \s.
            keep = keep == std::string::npos ? 0 : keep + 1;
            std::string shown = current.substr(0, keep);
            for (std::size_t k = keep; k < current.size(); ++k) shown += "\\s";
            lines.push_back(shown);
            current.clear();
            open = false;
            ++i;
        } else if (c == '\r') {
            current += "\\r";
        } else if (c == '\n') {
            current += "\\n";
        } else if (c == '\\') {
            current += "\\\\";
        } else if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            current += hex;
        } else {
            current += cp437ToUtf8(std::string(1, static_cast<char>(c)));
        }
    }
    // The closing backslash tells an unfinished line from one ended by CR LF. Input that is empty
    // or ends in CR LF adds nothing here.
    if (open) lines.push_back(current + "\\");
    return lines;
}

std::string lineDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const std::size_t n = expected.size(), m = actual.size();
    // Longest common subsequence table, from the ends.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled backwards, as each cell needs its neighbours at i + 1 and j + 1; the extra row and
    // column of zeros stand for an exhausted list.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] =
                expected[i] == actual[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out += "  " + expected[i++] + "\n";
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            // On a tie the expected line goes first, so a changed line reads as "-" then "+". The
            // tests on i and j come before the table lookups and keep them within its bounds.
            out += "- " + expected[i++] + "\n";
        } else {
            out += "+ " + actual[j++] + "\n";
        }
    }
    return out;
}

}  // namespace gestiva::golden
