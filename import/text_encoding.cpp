// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/text_encoding.h"

#include <array>

#include "common/text_fold.h"
#include "platform/cp437.h"

namespace gestiva::importer {

namespace {

// Windows-1252 from 0x80 to 0x9F; the bytes from 0xA0 up are the code
// points of the same number. The five bytes the code page leaves unused
// stand for themselves.
constexpr std::array<char32_t, 32> Cp1252High = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};

bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\r' || cp == '\n'; }

}  // namespace

std::optional<std::string> utf16AsUtf8(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) return std::nullopt;
    std::string text;
    text.reserve(bytes.size() / 2 + bytes.size() / 8);
    // Reads two bytes, so the caller must first check that i + 1 is inside the text.
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? a | (b << 8) : (a << 8) | b);
    };
    std::size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
                // step of two passes over the low half, which would otherwise be read again as a
                // lone surrogate.
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only the surrogate without its partner is replaced; the unit after it is not consumed
        // and is read by itself in the next turn.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        appendUtf8(text, unit);
    }
    if (i < bytes.size()) appendUtf8(text, 0xFFFD);
    return text;
}

std::string statementTextAsUtf8(std::string_view bytes) {
    // UTF-8 is tried first because the fallback accepts any bytes: in the other order accented
    // UTF-8 letters would each become two wrong characters.
    if (isUtf8(bytes)) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F need the table: 0x80 becomes U+20AC, while 0xE8 is already U+00E8.
        appendUtf8(text, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : static_cast<char32_t>(b));
    }
    return text;
}

std::string foldedName(std::string_view utf8) {
    std::string folded;
    bool blankPending = false;
    forEachUtf8Char(utf8, [&](const Utf8Char& c) {
        if (isBlank(c.cp)) {
            // A blank is only remembered and is written when another character follows. Leading
            // blanks find the result still empty, a run sets the same flag again, and trailing
            // blanks never get written.
            blankPending = !folded.empty();
            return;
        }
        if (blankPending) folded.push_back(' ');
        blankPending = false;
        const std::string_view letter = foldedLetter(c.cp);
        if (letter.empty())
            appendUtf8(folded, c.cp);
        else
            folded += letter;
    });
    return folded;
}

}  // namespace gestiva::importer
