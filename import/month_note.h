// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The note of an operation made from a bank movement's description: the
// text a user could have typed at "Note operaz => ".

#include <cstddef>
#include <string>
#include <string_view>

#include "common/console.h"

namespace gestiva::importer {

// The longest note a typed line gives.
inline constexpr std::size_t MaxNoteLength = MaxTypedLength;

// The description (UTF-8) made readable (readableDescription), as the
// closest code page 437 text, accented
// letters kept where the code page has them; commas, control characters
// and no-break spaces turned into blanks, runs of blanks made one, no
// blank at either end; no double quote at its start (a typed line takes a
// leading quote for the start of a quoted field); at most MaxNoteLength
// characters, and no blank left at the end by the cut.
std::string noteOfDescription(std::string_view description);

}  // namespace gestiva::importer
