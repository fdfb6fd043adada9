// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte notation of the dialogue cases and the diff shown when a case
// fails. In a block line, text is UTF-8 standing for code page 437
// characters ("è" is byte 0x8A, "─" is 0xC4); escapes give bytes directly:
// \r \n \t, \s (a blank that stays visible at a line end), \\ and \xNN.

#include <string>
#include <string_view>
#include <vector>

namespace gestiva::golden {

// Code page 437 bytes of one block line, escapes resolved. Throws
// std::invalid_argument on a bad escape or a character without a code page
// 437 byte.
std::string blockLineBytes(std::string_view line);

// Bytes written back in the block notation, one display line per line of
// the bytes (CR LF ends a line; a last line without CR LF ends in "\").
std::vector<std::string> bytesAsBlockLines(std::string_view bytes);

// A line diff of expected against actual: "  " for common lines, "- " for
// lines only expected, "+ " for lines only in the actual output.
std::string lineDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace gestiva::golden
