// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/statement_values.h"

#include <cstddef>

#include "common/calendar_year.h"

namespace gestiva::importer {

namespace {

// Reads dates and amounts in the forms banks write them, and gives back nothing when the text does
// not fit as a whole. statementDate takes year-first or day-first dates through digitsAt, which
// moves a position along the text, and checks the result with isCalendarDate. statementAmount
// strips currency marks and the sign, decides whether comma or point is the decimal mark, has
// wholePart check the thousands and builds a plain decimal text, so that no floating-point
// rounding comes in. The sign is kept apart from that text.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `most` digits at `at`; -1 when there is none.
int digitsAt(std::string_view text, std::size_t& at, std::size_t most) {
    // `at` is left just after the digits taken. Digits beyond `most` stay unread, so "123/01/2024"
    // gives day 12 and then fails on the '3' where a separator is due.
    int value = 0;
    std::size_t n = 0;
    while (at < text.size() && n < most && isDigit(text[at])) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++n;
    }
    return n == 0 ? -1 : value;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // A no-break space is two bytes in UTF-8 and is taken off whole. The loop lets it mix with
    // ordinary blanks in any order.
    for (;;) {
        if (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        else if (text.starts_with("\xC2\xA0"))
            text.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
        else if (text.ends_with("\xC2\xA0"))
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    // Setting bit 0x20 makes ASCII capitals small, but also makes some other characters alike, so
    // `word` should hold letters only, as "EUR" does.
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != (word[i] | 0x20)) return false;
    return true;
}

// Leaves out a currency mark at either end: "€", "EUR".
std::string_view withoutCurrency(std::string_view text) {
    text = trimmed(text);
    // Both marks are three bytes long.
    if (text.starts_with("\xE2\x82\xAC") || startsWithNoCase(text, "EUR")) text.remove_prefix(3);
    text = trimmed(text);
    if (text.ends_with("\xE2\x82\xAC") || (text.size() >= 3 && startsWithNoCase(text.substr(text.size() - 3), "EUR")))
        text.remove_suffix(3);
    return trimmed(text);
}

// Digits with separators of thousands in groups of three ("1.234.567" with
// '.'), or without any; the digits alone, or nothing.
std::optional<std::string> wholePart(std::string_view text, char thousands) {
    std::string digits;
    if (text.find(thousands) == std::string_view::npos) {
        for (char c : text)
            if (!isDigit(c)) return std::nullopt;
        // An empty text passes and gives an empty string, which lets statementAmount take ",50".
        return std::string(text);
    }
    std::size_t group = 0;
    bool first = true;
    // Going one step past the end puts the last group through the same check: "1.234.567" has
    // groups of 1, 3 and 3 digits and passes, "1.23" fails on its last group.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == thousands) {
            // Only the first group may be shorter than three digits.
            if (group == 0 || group > 3 || (!first && group != 3)) return std::nullopt;
            first = false;
            group = 0;
            continue;
        }
        if (!isDigit(text[i])) return std::nullopt;
        digits.push_back(text[i]);
        ++group;
    }
    return digits;
}

}  // namespace

bool isCalendarDate(const StatementDate& d) { return d.day >= 1 && d.day <= CalendarMonth{d.year, d.month}.days(); }

std::optional<StatementDate> statementDate(std::string_view text) {
    text = trimmed(text);
    // A time of day after the date is left out.
    const std::size_t timeAt = text.find_first_of(" T");
    if (timeAt != std::string_view::npos) text = text.substr(0, timeAt);
    StatementDate d;
    std::size_t at = 0;
    const std::size_t firstEnd = text.find_first_not_of("0123456789");
    // Exactly four leading digits mean year first; "20240105" goes to the other branch and fails
    // for lack of a separator.
    if (firstEnd == 4) {
        // yyyy-mm-dd
        d.year = digitsAt(text, at, 4);
        if (at >= text.size() || text[at++] != '-') return std::nullopt;
        d.month = digitsAt(text, at, 2);
        if (at >= text.size() || text[at++] != '-') return std::nullopt;
        d.day = digitsAt(text, at, 2);
    } else {
        d.day = digitsAt(text, at, 2);
        if (at >= text.size()) return std::nullopt;
        const char separator = text[at++];
        if (separator != '/' && separator != '-' && separator != '.') return std::nullopt;
        d.month = digitsAt(text, at, 2);
        if (at >= text.size() || text[at++] != separator) return std::nullopt;
        const std::size_t yearStart = at;
        d.year = digitsAt(text, at, 4);
        const std::size_t yearDigits = at - yearStart;
        // Two digits are a year from 2000 on, so "05/03/24" is in 2024; one or three digits are
        // refused.
        if (yearDigits == 2)
            d.year += 2000;
        else if (yearDigits != 4)
            return std::nullopt;
    }
    // Anything left over fails, as the last digit of "05/03/20245" does. The tests for a missing
    // number (-1) stand before isCalendarDate, so that it is not called with one.
    if (at != text.size() || d.day < 0 || d.month < 0 || d.year < 0 || !isCalendarDate(d)) return std::nullopt;
    return d;
}

std::optional<StatementAmount> statementAmount(std::string_view text) {
    StatementAmount amount;
    text = withoutCurrency(text);
    if (text.starts_with('-') || text.starts_with('+')) {
        amount.negative = text.front() == '-';
        // The currency may stand on either side of the sign, so it is looked for again: "EUR
        // -5,00" and "-€ 5,00" both leave "5,00".
        text = withoutCurrency(text.substr(1));
    } else if (text.ends_with('-')) {
        amount.negative = true;
        text = trimmed(text.substr(0, text.size() - 1));
    }
    if (text.empty()) return std::nullopt;

    const std::size_t comma = text.rfind(',');
    const std::size_t point = text.rfind('.');
    std::optional<std::string> whole;
    std::string_view fraction;
    if (comma != std::string_view::npos && (point == std::string_view::npos || point < comma)) {
        // "1.234,56": the comma is the decimal mark.
        whole = wholePart(text.substr(0, comma), '.');
        fraction = text.substr(comma + 1);
    } else if (point != std::string_view::npos) {
        const std::string_view after = text.substr(point + 1);
        // Without a comma, a single point with three digits after it separates thousands, so
        // "1.234" is 1234 while "12.34" stays 12.34. Several points without a comma are read as
        // thousands too.
        const bool thousandsOnly = comma == std::string_view::npos && (text.find('.') != point || after.size() == 3);
        if (thousandsOnly) {
            whole = wholePart(text, '.');
        } else {
            // "1,234.56": the point is the decimal mark.
            whole = wholePart(text.substr(0, point), ',');
            fraction = after;
        }
    } else {
        whole = wholePart(text, ',');
    }
    // A mark with nothing after it, as in "12,", would otherwise pass as an empty fraction.
    if (text.back() == '.' || text.back() == ',') return std::nullopt;
    if (!whole || (whole->empty() && fraction.empty())) return std::nullopt;
    for (char c : fraction)
        if (!isDigit(c)) return std::nullopt;
    // Stops one short of the end, so that "000" keeps its last 0; "007" becomes "7".
    std::size_t lead = 0;
    while (lead + 1 < whole->size() && (*whole)[lead] == '0') ++lead;
    amount.text = whole->empty() ? "0" : whole->substr(lead);
    if (!fraction.empty()) amount.text += "." + std::string(fraction);
    return amount;
}

}  // namespace gestiva::importer
