// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letters folded for comparing texts whatever their accents and capitals:
// the one table the importer's header names and rules both use.

#include <string_view>

namespace gestiva {

// A letter as compared: small, without its accent, a ligature or a letter
// of its own spelled out ("E" and "È" -> "e", "æ" -> "ae", "ß" -> "ss",
// "þ" -> "th"). Empty for a character the fold leaves as it is (small
// ASCII letters, digits, signs, the letters beyond Latin-1).
std::string_view foldedLetter(char32_t cp);

}  // namespace gestiva
