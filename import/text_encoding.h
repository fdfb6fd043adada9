// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character sets a bank's statement comes in, and the comparison of the
// names in a CSV header.

#include <string>
#include <string_view>

namespace gestiva::importer {

// The text as UTF-8: UTF-8 bytes as they are, less a leading byte-order
// mark; any other bytes read as Windows-1252, the code page a spreadsheet
// saves CSV in on Windows.
std::string statementTextAsUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// A header name as compared: letters without their accents and in small
// letters, blanks around it left out and runs of blanks inside made one
// ("  Data  Valuta " and "data valuta" compare equal, "Entrate" and
// "ENTRATE" too).
std::string foldedName(std::string_view utf8);

// Calls `each` with every code point of well-formed UTF-8 text.
template <class F>
void forEachCodePoint(std::string_view utf8, F&& each);

}  // namespace gestiva::importer

namespace gestiva::importer {

template <class F>
void forEachCodePoint(std::string_view utf8, F&& each) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++i;
        for (; extra > 0 && i < utf8.size(); --extra, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        each(cp);
    }
}

}  // namespace gestiva::importer
