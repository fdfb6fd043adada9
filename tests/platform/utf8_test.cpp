// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 decoder: well-formed characters of every length, and each kind
// of malformed bytes as one U+FFFD of the bytes it spans.

#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gestiva {
namespace {

// Each row is decoded with forEachUtf8Char and compared in code point, byte length and validity.
// The same row gives the answer expected of isUtf8, and a row with no malformed character is
// encoded again with appendUtf8.
TEST(Utf8, CharactersAndMalformedBytes) {
    struct Char {
        char32_t cp;
        std::size_t length;
        bool valid;
    };
    const struct {
        const char* name;
        // A hex escape takes in every hex digit after it, so a byte before "a" or "A" needs a
        // literal of its own: "\x80a" would be one escape.
        std::string bytes;
        std::vector<Char> chars;
    } cases[] = {
        {"ASCII", "a\x7F", {{U'a', 1, true}, {0x7F, 1, true}}},
        {"two bytes", "\xC3\xA8", {{U'\u00E8', 2, true}}},
        {"three bytes", "\xE2\x82\xAC!", {{U'\u20AC', 3, true}, {U'!', 1, true}}},
        {"four bytes", "\xF0\x9F\x98\x80", {{U'\U0001F600', 4, true}}},
        {"last code point", "\xF4\x8F\xBF\xBF", {{U'\U0010FFFF', 4, true}}},
        {"stray continuation",
         "\x80"
         "a",
         {{0xFFFD, 1, false}, {U'a', 1, true}}},
        {"cut at the end", "\xE2\x82", {{0xFFFD, 2, false}}},
        {"not continued",
         "\xE2\x82"
         "A",
         {{0xFFFD, 2, false}, {U'A', 1, true}}},
        {"overlong", "\xC0\xAF", {{0xFFFD, 1, false}, {0xFFFD, 1, false}}},
        {"overlong of three", "\xE0\x80\xAF", {{0xFFFD, 3, false}}},
        {"surrogate", "\xED\xA0\x80", {{0xFFFD, 3, false}}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {{0xFFFD, 4, false}}},
        {"no lead byte", "\xFF\xFE", {{0xFFFD, 1, false}, {0xFFFD, 1, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Utf8Char> read;
        forEachUtf8Char(c.bytes, [&](const Utf8Char& ch) { read.push_back(ch); });
        // Fatal, because the loop below indexes the row's characters by the number read: one too
        // many would go past the end.
        ASSERT_EQ(read.size(), c.chars.size());
        bool valid = true;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].cp, c.chars[i].cp) << i;
            EXPECT_EQ(read[i].length, c.chars[i].length) << i;
            EXPECT_EQ(read[i].valid, c.chars[i].valid) << i;
            // One malformed character spoils the whole string: "not continued" goes false at its
            // first character and stays false after the valid "A".
            valid = valid && c.chars[i].valid;
        }
        EXPECT_EQ(isUtf8(c.bytes), valid);
        // Encoding the well-formed characters gives their bytes back.
        if (valid) {
            std::string again;
            // U+FFFD has bytes of its own, so a malformed row cannot come back: "\xC0\xAF" would
            // return as six bytes, not two.
            for (const Utf8Char& ch : read) appendUtf8(again, ch.cp);
            EXPECT_EQ(again, c.bytes);
        }
    }
}

}  // namespace
}  // namespace gestiva
