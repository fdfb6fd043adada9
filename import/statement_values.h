// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dates and amounts of a bank's statement as its text gives them.

#include <optional>
#include <string>
#include <string_view>

#include "import/bank_statement.h"

namespace gestiva::importer {

// A date in one of the forms banks write: dd/mm/yyyy, dd/mm/yy (years
// 2000 to 2099), dd-mm-yyyy, dd.mm.yyyy or yyyy-mm-dd, days and months
// with one digit or two; a time after a blank or a "T" is not looked at.
// Nothing when the text is not such a date of the calendar.
std::optional<StatementDate> statementDate(std::string_view text);

// True for a day of the calendar (29 February only in a leap year).
bool isCalendarDate(const StatementDate& date);

struct StatementAmount {
    std::string text;  // without sign and thousands separators: "1234.56"
    bool negative = false;
};

// An amount in the Italian form ("1.234,56", "-1.234,56", "1234,56"), with
// a decimal point ("1234.56", "1,234.56"), with or without "€" or "EUR"
// and a sign before it ("+", "-") or a minus after it. A point alone with
// three digits after it ("1.234") separates thousands, as no amount of
// money has three decimals. Nothing when the text is not an amount.
std::optional<StatementAmount> statementAmount(std::string_view text);

}  // namespace gestiva::importer
