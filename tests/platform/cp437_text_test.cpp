// SPDX-License-Identifier: GPL-3.0-or-later
// Characters a UTF-8 keyboard types that code page 437 lacks are kept as
// their closest text; in texts of plain ASCII the accented letters take
// the Italian typewriter form.

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace gestiva {
namespace {

TEST(Cp437Text, ClosestTextForCharactersTheCodePageLacks) {
    const struct {
        char32_t cp;
        const char* text;
    } cases[] = {
        {U'\u20AC', "EUR"},
        {U'\u2018', "'"},
        {U'\u2019', "'"},
        {U'\u201C', "\""},
        {U'\u201D', "\""},
        {U'\u201E', "\""},
        {U'\u2013', "-"},
        {U'\u2014', "-"},
        {U'\u2212', "-"},
        {U'\u2026', "..."},
        {U'\u00C8', "E'"},
        {U'\u00C0', "A'"},
        {U'\u00D9', "U'"},
        {U'\u00CA', "E"},
        {U'\u0153', "oe"},
        // Characters the code page has stay themselves.
        {U'\u00E8', "\x8A"},
        {U'\u00E0', "\x85"},
        {U'\u00AB', "\xAE"},
        {U'\u2500', "\xC4"},
        {U'a', "a"},
        // No likeness at all, or a glyph of the control range: "?", never a control byte.
        {U'\u4E2D', "?"},
        {U'\u263A', "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(unicodeToCp437Text(c.cp), c.text) << static_cast<unsigned>(c.cp);
    EXPECT_EQ(utf8ToCp437("Caff\u00E8 \u20AC 2,50 \u2013 \u201Cbuono\u201D\u2026"), "Caff\x8A EUR 2,50 - \"buono\"...");
    // Control characters pass, DEL and malformed bytes are '?'.
    EXPECT_EQ(utf8ToCp437("a\tb\x7F\xE2\x82"
                          "c\xC3"),
              "a\tb??c?");
}

TEST(Cp437Text, EveryByteBackFromItsCodePoint) {
    for (int b = 1; b < 256; ++b) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
    for (char32_t cp : {U'\0', U'\x7F', U'\u00C0', U'\u4E2D', U'\U0001F600'})
        EXPECT_EQ(unicodeToCp437(cp), '?') << static_cast<unsigned>(cp);
}

TEST(Cp437Text, AsciiFormOfAccentedLetters) {
    const struct {
        std::uint8_t c;
        const char* ascii;
    } cases[] = {
        {0x85, "a'"}, {0x8A, "e'"}, {0x82, "e'"}, {0x8D, "i'"}, {0x95, "o'"}, {0x97, "u'"},
        {0x90, "E'"}, {0xA0, "a'"}, {0x87, "c"},  {0x84, "a"},  {0xA4, "n"},  {0xAE, "\""},
        {0xC4, ""},   {'x', "x"},   {'~', "~"},   {' ', " "},   {7, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437ToAscii(c.c), c.ascii) << static_cast<int>(c.c);
    // Whatever the byte, the form holds codes 32 to 126 only.
    for (int b = 0; b < 256; ++b)
        for (char ch : cp437ToAscii(static_cast<std::uint8_t>(b))) EXPECT_TRUE(ch >= 32 && ch <= 126) << b;
    std::string note;
    for (char ch : utf8ToCp437("Tasse Universit\u00E0")) note += cp437ToAscii(static_cast<std::uint8_t>(ch));
    EXPECT_EQ(note, "Tasse Universita'");
}

}  // namespace
}  // namespace gestiva
