// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8, decoded and encoded in one place for the whole suite: the
// terminal's font, the code page layer and the importer's readers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gestiva {

// One character of UTF-8 text: its code point and the bytes it takes.
struct Utf8Char {
    char32_t cp = 0;
    std::size_t length = 1;
    bool valid = true;
};

// The bytes a character takes by its first byte: 1 for ASCII, 2 to 4 for
// a lead byte, 0 for a byte that starts no character (a continuation
// byte, or a lead byte that only starts overlong or too great forms).
constexpr std::size_t utf8Length(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character at `at` (below text.size()). Bytes that start no
// well-formed character (a stray continuation byte, a lead byte that the
// text cuts short or that its next byte does not continue, an overlong
// form, a surrogate, a code point past U+10FFFF) are one invalid character
// of U+FFFD: the lead byte and the continuation bytes that did follow it,
// at least one byte, the next character starting right after them.
inline Utf8Char decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const std::size_t total = utf8Length(lead);
    if (total == 1) return {lead, 1, true};
    if (total == 0) return {0xFFFD, 1, false};
    constexpr char32_t LeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};  // the smallest code point of each length
    char32_t cp = lead & LeadBits[total];
    std::size_t length = 1;
    for (; length < total; ++length) {
        if (at + length >= text.size()) return {0xFFFD, length, false};
        const auto next = static_cast<std::uint8_t>(text[at + length]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, length, false};
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < Least[total] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, length, false};
    return {cp, length, true};
}

// Calls `each` with every character of the text, in order.
template <class F>
void forEachUtf8Char(std::string_view text, F&& each) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = decodeUtf8(text, at);
        each(c);
        at += c.length;
    }
}

// True when every character of the bytes is well-formed UTF-8.
inline bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Char c = decodeUtf8(bytes, at);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

// Appends the UTF-8 encoding of a code point.
inline void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace gestiva
