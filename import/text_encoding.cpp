// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/text_encoding.h"

#include <array>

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

// The letter without its accent for the accented Latin-1 letters; the
// code point itself for every other one.
char32_t withoutAccent(char32_t cp) {
    // From U+00C0: ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ
    constexpr std::string_view Base = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    if (cp >= 0xC0 && cp <= 0xFF && Base[cp - 0xC0] != '*' && Base[cp - 0xC0] != '/')
        return static_cast<char32_t>(Base[cp - 0xC0]);
    return cp;
}

bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\r' || cp == '\n'; }

}  // namespace

bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string statementTextAsUtf8(std::string_view bytes) {
    if (isUtf8(bytes)) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        appendUtf8(text, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : static_cast<char32_t>(b));
    }
    return text;
}

std::string foldedName(std::string_view utf8) {
    std::string folded;
    bool blankPending = false;
    forEachCodePoint(utf8, [&](char32_t cp) {
        if (isBlank(cp)) {
            blankPending = !folded.empty();
            return;
        }
        if (blankPending) folded.push_back(' ');
        blankPending = false;
        cp = withoutAccent(cp);
        if (cp >= 'A' && cp <= 'Z') cp = cp - 'A' + 'a';
        appendUtf8(folded, cp);
    });
    return folded;
}

}  // namespace gestiva::importer
