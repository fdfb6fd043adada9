// SPDX-License-Identifier: GPL-3.0-or-later
// The accent fold: every letter of the code page folds as the code page's
// own plain form spells it, small and without the accent's apostrophe,
// and the letters of Latin-1 the code page lacks fold alike.

#include "common/text_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace gestiva {
namespace {

TEST(TextFold, TheCodePagesLettersFoldAsTheirPlainForms) {
    int letters = 0;
    for (int byte = 128; byte < 256; ++byte) {
        const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        // The code page's Latin-1 letters; its division sign stays as it is.
        if (cp < 0xC0 || cp > 0xFF || cp == U'\u00F7') continue;
        std::string plain;
        for (char c : cp437ToAscii(static_cast<std::uint8_t>(byte)))
            if (c != '\'') plain.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        EXPECT_EQ(foldedLetter(cp), plain) << "byte " << byte;
        ++letters;
    }
    EXPECT_EQ(letters, 34);  // 27 from Ç to Ü, 6 from á to Ñ, and ß
}

TEST(TextFold, LettersAndWhatStaysAsItIs) {
    const struct {
        char32_t cp;
        const char* folded;
    } cases[] = {
        {U'A', "a"},      {U'Z', "z"},       {U'\u00C0', "a"},  {U'\u00C3', "a"}, {U'\u00C8', "e"},
        {U'\u00D8', "o"}, {U'\u00DE', "th"}, {U'\u00FE', "th"}, {U'\u00F0', "d"}, {U'\u00DD', "y"},
        {U'\u00FF', "y"}, {U'a', ""},        {U'0', ""},        {U' ', ""},       {U'\u00D7', ""},
        {U'\u00F7', ""},  {U'\u00BF', ""},   {U'\u0152', ""},   {U'\u20AC', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(foldedLetter(c.cp), c.folded) << static_cast<unsigned>(c.cp);
}

}  // namespace
}  // namespace gestiva
