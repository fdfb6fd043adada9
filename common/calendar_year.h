// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The suite's calendar, in one place. Years are written with their last
// three digits, as in the month file names ("CA992M03.CCA"): 900 to 999 are
// the years of the 1900s (992 is 1992), the lower ones those of this
// century and after (026 is 2026), so the whole years 1900 to 2899 are the
// ones the three digits can name. A bank file is named by its account and
// its whole year ("C0012026.ASC").

#include <optional>
#include <string>
#include <string_view>

namespace gestiva {

inline constexpr int FirstNamedYear = 1900;
inline constexpr int LastNamedYear = 2899;

// The whole year of three digits, as a float for the programs' figures.
constexpr float fullYear(float threeDigitYear) {
    return threeDigitYear + (threeDigitYear < 900.0f ? 2000.0f : 1000.0f);
}

// The same in whole numbers: 26 -> 2026, 992 -> 1992.
constexpr int fullYearOfDigits(int threeDigitYear) { return threeDigitYear + (threeDigitYear < 900 ? 2000 : 1000); }

// The three digits of a whole year of 1900 to 2899: 2026 -> 26, 1992 -> 992.
constexpr int digitsOfFullYear(int year) { return year - (year < 2000 ? 1000 : 2000); }

// Three digits as the file names write them: 26 -> "026".
std::string yearDigitsText(int threeDigitYear);

// The whole year of three digits as text: 26 -> "2026".
inline std::string fullYearText(int threeDigitYear) { return std::to_string(fullYearOfDigits(threeDigitYear)); }

// The Gregorian leap rule: every fourth year, but not the hundredths
// unless they are also four hundredths.
constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days in a month (1 to 12) of a year that is leap or not; 0 for no month.
constexpr int daysInMonth(int month, bool leapYear) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && leapYear ? 29 : Days[month - 1];
}

// A month of a year of the calendar, in calendar order.
struct CalendarMonth {
    int year = 0;   // the whole year, 2026
    int month = 0;  // 1 to 12

    auto operator<=>(const CalendarMonth&) const = default;

    // The month `ordinal()` counts.
    static constexpr CalendarMonth ofOrdinal(int ordinal) { return {ordinal / 12, ordinal % 12 + 1}; }

    // Months since the start of year 0: consecutive months differ by one.
    constexpr int ordinal() const { return year * 12 + month - 1; }
    constexpr CalendarMonth previous() const { return ofOrdinal(ordinal() - 1); }

    // A year whose month files the three digits can name.
    constexpr bool named() const { return year >= FirstNamedYear && year <= LastNamedYear; }
    constexpr bool leapYear() const { return isLeapYear(year); }
    constexpr int days() const { return daysInMonth(month, leapYear()); }

    // "026" for 2026, "992" for 1992.
    std::string yearDigits() const { return yearDigitsText(digitsOfFullYear(year)); }
    // "CA026M03.CCA".
    std::string monthFileName() const;
};

// A bank file's name: "C" + the account's three characters + the year's
// four + ".ASC", as "C0012026.ASC".
std::string bankFileName(std::string_view account, std::string_view year);

// The account and the year of a bank file's name, by their places.
struct BankFileNameParts {
    std::string account;  // "001"
    std::string year;     // "2026"
};

// The parts of a name of at least the eight characters before ".ASC"; the
// name is not checked further.
std::optional<BankFileNameParts> bankFileNameParts(std::string_view name);

// A bank file's name as written: "C" or "c", seven digits, ".ASC" in any
// case.
bool isBankFileName(std::string_view name);

}  // namespace gestiva
