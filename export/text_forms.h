// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How values are written in the exports: decimal numbers with a chosen
// decimal mark, and CSV fields.

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gestiva::exporter {

// `value` rounded to `decimals` decimals (halves to even on the exact
// binary value), with `decimalMark` before the decimals and a "-" for a
// negative value; no thousands separators. A value that rounds to zero has
// no sign. Infinite or NaN values give "INF", "-INF" or "NAN".
std::string decimalText(double value, int decimals, char decimalMark);

// The same into `out`, which has room for DecimalCharsMost characters (any
// double with up to 20 decimals); returns how many were written.
inline constexpr std::size_t DecimalCharsMost = 340;
std::size_t decimalChars(char* out, double value, int decimals, char decimalMark);

// A whole number's digits (and "-"), held by the object: for a field
// written straight into the output without a string.
class WholeText {
public:
    explicit WholeText(long long n)
        : length_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr - digits_)) {}
    std::string_view view() const { return {digits_, length_}; }

private:
    char digits_[24];
    std::size_t length_;
};

// The shortest text that reads back as the same single-precision value,
// written with `decimalMark` (for rates and percentages: 5, 26, 2,5).
std::string shortestText(float value, char decimalMark);

// A code page 437 text (a note) added to `out` as UTF-8, as cp437ToUtf8
// writes it; printable ASCII, the same in both, is copied in runs.
void appendNoteAsUtf8(std::string& out, std::string_view cp437);

// One CSV record: the fields joined by `separator` and ended by CR LF. A
// field holding the separator, a double quote, CR or LF is put between
// double quotes with its quotes doubled.
std::string csvRecord(const std::vector<std::string>& fields, char separator);

// True when a spreadsheet would take the text as a formula: it begins with
// "=", "+", "-" or "@".
bool readAsFormula(std::string_view text);

// A text field for a spreadsheet: a text read as a formula gets a leading
// "'".
std::string spreadsheetText(std::string text);

}  // namespace gestiva::exporter
