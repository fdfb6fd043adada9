// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar: a month's three-digit year, file name, days and neighbours
// at the edges of the years the digits name and of the leap rule, and the
// bank file's name taken apart.

#include "common/calendar_year.h"

#include <gtest/gtest.h>

namespace gestiva {
namespace {

// Tables of months, digits and file names are run through the calendar functions and back again.
// Three digits name the years 1900 to 2899: 900 to 999 belong to the 1900s, and 0 to 899 count on
// from 2000. A year outside that range still gets digits and a file name, but they lead back to a
// different year. The tables therefore sit close to the edges of the range, of the year and of the
// leap rule.
TEST(Calendar, MonthsOfTheNamedYears) {
    const struct {
        CalendarMonth month;
        const char* digits;
        const char* fileName;
        int days;
        // Depends on the year alone: month 13 of 2026 is still named, while 1899 and 2900 are not.
        bool named;
        CalendarMonth previous;
        CalendarMonth next;
    } cases[] = {
        {{2026, 3}, "026", "CA026M03.CCA", 31, true, {2026, 2}, {2026, 4}},
        {{1992, 2}, "992", "CA992M02.CCA", 29, true, {1992, 1}, {1992, 3}},
        {{2026, 2}, "026", "CA026M02.CCA", 28, true, {2026, 1}, {2026, 3}},
        {{2000, 2}, "000", "CA000M02.CCA", 29, true, {2000, 1}, {2000, 3}},  // a four-hundredth
        {{1900, 2}, "900", "CA900M02.CCA", 28, true, {1900, 1}, {1900, 3}},  // a hundredth
        {{2100, 2}, "100", "CA100M02.CCA", 28, true, {2100, 1}, {2100, 3}},
        {{1900, 1}, "900", "CA900M01.CCA", 31, true, {1899, 12}, {1900, 2}},
        {{1999, 12}, "999", "CA999M12.CCA", 31, true, {1999, 11}, {2000, 1}},
        {{2000, 1}, "000", "CA000M01.CCA", 31, true, {1999, 12}, {2000, 2}},
        {{2899, 12}, "899", "CA899M12.CCA", 31, true, {2899, 11}, {2900, 1}},
        {{1899, 12}, "899", "CA899M12.CCA", 31, false, {1899, 11}, {1900, 1}},
        {{2900, 1}, "900", "CA900M01.CCA", 31, false, {2899, 12}, {2900, 2}},
        {{2026, 4}, "026", "CA026M04.CCA", 30, true, {2026, 3}, {2026, 5}},
        {{2026, 13}, "026", "CA026M13.CCA", 0, true, {}, {}},  // no month: no neighbours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month.year) + "-" + std::to_string(c.month.month));
        EXPECT_EQ(c.month.yearDigits(), c.digits);
        EXPECT_EQ(c.month.monthFileName(), c.fileName);
        EXPECT_EQ(c.month.days(), c.days);
        EXPECT_EQ(c.month.named(), c.named);
        // Month 13 has no neighbours to compare, so previous() and ordinal() are not called for
        // it.
        if (c.month.month <= 12) {
            EXPECT_EQ(c.month.previous(), c.previous);
            // The next month is found by way of the ordinal, which runs on across the year end:
            // December 1999 plus one is January 2000.
            EXPECT_EQ(CalendarMonth::ofOrdinal(c.month.ordinal() + 1), c.next);
        }
        // Only a named year survives the way to digits and back. 1899 gives 899, which reads as
        // 2899.
        if (c.named) {
            EXPECT_EQ(fullYearOfDigits(digitsOfFullYear(c.month.year)), c.month.year);
        }
    }
}

TEST(Calendar, ThreeDigitsAndWholeYears) {
    const struct {
        int digits;
        int year;
    } cases[] = {{0, 2000}, {26, 2026}, {899, 2899}, {900, 1900}, {992, 1992}, {999, 1999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(fullYearOfDigits(c.digits), c.year);
        // The float form has to agree with the whole-number form; years of this size are exact in
        // a float.
        EXPECT_EQ(fullYear(static_cast<float>(c.digits)), static_cast<float>(c.year));
        EXPECT_EQ(digitsOfFullYear(c.year), c.digits);
        EXPECT_EQ(fullYearText(c.digits), std::to_string(c.year));
    }
    EXPECT_EQ(yearDigitsText(26), "026");
    EXPECT_EQ(yearDigitsText(5), "005");
    EXPECT_EQ(yearDigitsText(992), "992");
    // Days of every month of a leap and a common year: 366 and 365.
    int leapDays = 0, commonDays = 0;
    for (int month = 1; month <= 12; ++month) {
        leapDays += daysInMonth(month, true);
        commonDays += daysInMonth(month, false);
    }
    EXPECT_EQ(leapDays, 366);
    EXPECT_EQ(commonDays, 365);
    // A month number outside 1 to 12 has 0 days instead of failing, as with month 13 above.
    EXPECT_EQ(daysInMonth(0, true), 0);
}

TEST(Calendar, BankFileNames) {
    EXPECT_EQ(bankFileName("001", "2026"), "C0012026.ASC");
    // After the "C" come three digits of account and four of year, so "0422026" splits into "042"
    // and "2026".
    const std::optional<BankFileNameParts> parts = bankFileNameParts("C0422026.ASC");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->account, "042");
    EXPECT_EQ(parts->year, "2026");
    EXPECT_FALSE(bankFileNameParts("C042202"));
    const struct {
        const char* name;
        // Letter case does not matter, but the first letter, the length, the digits and the
        // extension must each fit.
        bool bankFile;
    } cases[] = {
        {"C0012026.ASC", true},  {"c0012026.asc", true},  {"C0012026.Asc", true},
        {"D0012026.ASC", false}, {"C001202.ASC", false},  {"C0012026.ASCX", false},
        {"C00a2026.ASC", false}, {"C0012026.TXT", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBankFileName(c.name), c.bankFile) << c.name;
}

}  // namespace
}  // namespace gestiva
