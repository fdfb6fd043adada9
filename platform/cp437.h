// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437, the character set of the programs' texts, screen and
// files. The one table that maps it to Unicode lives in cp437.cpp.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf8.h"  // appendUtf8

namespace gestiva {

// The Unicode code point shown for a code page 437 byte (0 maps to a blank;
// control codes 1-31 map to their traditional glyphs).
char32_t cp437ToUnicode(std::uint8_t c);

// UTF-8 text of a code page 437 string.
std::string cp437ToUtf8(std::string_view text);

// The code page 437 byte for a code point, or '?' when it has none.
std::uint8_t unicodeToCp437(char32_t cp);

// The closest code page 437 text for a code point the keyboard typed: its
// own byte when the code page has it, otherwise a stand-in ("€" -> "EUR",
// typographic quotes -> ' and ", dashes -> "-", "…" -> "...", "È" -> "E'"),
// and '?' only for a character with no likeness at all. Never a control
// byte: the glyphs of the control range are not typed.
std::string unicodeToCp437Text(char32_t cp);

// Code page 437 text of a UTF-8 string, character by character as
// unicodeToCp437Text gives it (control characters pass through).
std::string utf8ToCp437(std::string_view text);

// The same character in printable ASCII (codes 32-126), for texts that hold
// nothing else: accented letters in the Italian typewriter form ("\x85" à
// -> "a'", "\x8A" è -> "e'"), other letters without their marks, the
// guillemets as '"'. Empty for a character with no ASCII form (lines,
// blocks, symbols).
std::string_view cp437ToAscii(std::uint8_t c);

}  // namespace gestiva
