// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character sets a bank's statement comes in, and the comparison of the
// names in a CSV header.

#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8.h"  // isUtf8

namespace gestiva::importer {

// The text as UTF-8: UTF-8 bytes as they are, less a leading byte-order
// mark; any other bytes read as Windows-1252, the code page a spreadsheet
// saves CSV in on Windows.
std::string statementTextAsUtf8(std::string_view bytes);

// UTF-16 text that starts with its byte-order mark (FF FE little-endian,
// FE FF big-endian: a spreadsheet's "Unicode text") as UTF-8, without the
// mark; a lone surrogate or a last odd byte becomes U+FFFD. Nothing for
// bytes without such a mark.
std::optional<std::string> utf16AsUtf8(std::string_view bytes);

// A header name as compared: letters without their accents and in small
// letters, blanks around it left out and runs of blanks inside made one
// ("  Data  Valuta " and "data valuta" compare equal, "Entrate" and
// "ENTRATE" too).
std::string foldedName(std::string_view utf8);

}  // namespace gestiva::importer
