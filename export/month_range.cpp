// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_range.h"

#include <cstdio>

#include "common/calendar_year.h"
#include "common/month_file.h"
#include "common/numbers.h"
#include "common/typed_year.h"

namespace gestiva::exporter {

namespace {

// Turns the typed period into a list of months and gives each month its file name and dates.
// monthsOf has the texts checked by checkedYear or checkedMonth, then counts from the first month
// to the last by ordinal, so a year's end needs no case of its own. The digit checks come before
// any conversion, which relies on them; empty text fails them too.
bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// A year or a month may be given with the whole year ("2026", "202603"):
// its three digits are taken.
std::string checkedYear(const std::string& typed, const std::string& option) {
    // When no whole year is recognised, the typed text is judged as it stands.
    const std::optional<std::string> digits = threeDigitsOfWholeYear(typed);
    const std::string& text = digits ? *digits : typed;
    if (text.size() != 3 || !allDigits(text))
        throw UsageError{"anno non valido per " + option + ": '" + typed + "' (tre cifre, per esempio 992)"};
    return text;
}

MonthOfYear checkedMonth(const std::string& typed, const std::string& option) {
    std::string text = typed;
    // Six characters are split into a year of four and a month of two: "202603" becomes "026" and
    // "03". If the year is not recognised, the text keeps its six characters and fails the length
    // test below.
    if (typed.size() == 6)
        if (const std::optional<std::string> digits = threeDigitsOfWholeYear(std::string_view(typed).substr(0, 4)))
            text = *digits + typed.substr(4);
    if (text.size() != 5 || !allDigits(text))
        throw UsageError{"mese non valido per " + option + ": '" + typed +
                         "' (anno di tre cifre e mese di due, per esempio 99203)"};
    MonthOfYear m;
    m.yearText = text.substr(0, 3);
    // Two digits are certain here, so stoi cannot throw; 00 and 13 to 99 are left for the range
    // test.
    m.month = std::stoi(text.substr(3));
    if (m.month < 1 || m.month > 12)
        throw UsageError{"mese non valido per " + option + ": '" + typed + "' (il mese va da 01 a 12)"};
    m.fullYear = calendarYear(m.yearText);
    return m;
}

int ordinal(const MonthOfYear& m) { return CalendarMonth{m.fullYear, m.month}.ordinal(); }

}  // namespace

// Builds the number digit by digit, 9, 99, 992, and fullYearOfDigits makes it 1992. Nothing is
// checked here: the caller must pass digits only.
int calendarYear(std::string_view yearText) {
    int value = 0;
    for (char c : yearText) value = value * 10 + (c - '0');
    return fullYearOfDigits(value);
}

// Needs either year, or both from and to, since they are dereferenced untested; parseOptions makes
// sure of this before it calls.
std::vector<MonthOfYear> monthsOf(const Options& options) {
    MonthOfYear first, last;
    if (options.year) {
        const std::string year = checkedYear(*options.year, "--anno");
        first = {year, 1, calendarYear(year)};
        last = {year, 12, calendarYear(year)};
    } else {
        first = checkedMonth(*options.from, "--da");
        last = checkedMonth(*options.to, "--a");
        // Calendar order, not text order: 99912 to 00001 runs from December 1999 to January 2000
        // and is accepted.
        if (ordinal(last) < ordinal(first))
            throw UsageError{"il periodo finisce prima di cominciare: --da " + *options.from + " --a " + *options.to};
    }
    std::vector<MonthOfYear> months;
    // Both ends are included: 99203 to 99302 gives twelve months, and equal ends give one.
    for (int n = ordinal(first); n <= ordinal(last); ++n) {
        const CalendarMonth month = CalendarMonth::ofOrdinal(n);
        months.push_back({month.yearDigits(), month.month, month.year});
    }
    return months;
}

std::string fileNameOf(const MonthOfYear& m) { return monthFileName(m.yearText, std::to_string(m.month)); }

std::string isoDate(const MonthOfYear& m, float day, bool* clamped) {
    const long long whole = roundWhole(day);
    const int last = CalendarMonth{m.fullYear, m.month}.days();
    // In February 1992 a day of 31 becomes 29 and a day of 0 becomes 1.
    const long long held = whole < 1 ? 1 : (whole > last ? last : whole);
    // Compared after rounding, so 14.5 written as 14 does not count as clamped.
    if (clamped) *clamped = held != whole;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02lld", m.fullYear, m.month, held);
    return text;
}

}  // namespace gestiva::exporter
