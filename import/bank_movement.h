// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A movement of the statement as a row of a BANCA account, made as the entry
// makes a typed one: its date "d/m", its description in the characters
// the entry stores, its side, capital, value date, days and numbers.

#include <string>
#include <string_view>

#include "common/bank_account.h"
#include "import/bank_statement.h"

namespace gestiva::importer {

// The longest description that fits the statement's "OPERAZIONI" column.
inline constexpr std::size_t DescriptionWidth = 19;

// The bank's text (UTF-8) as the entry would store it typed: each
// character in its closest form, accented letters as on a typewriter
// ("Università" -> "Universita'"), commas made blanks (a comma ends a
// typed item), double quotes made apostrophes (one would open a quoted
// item in the bank file), runs of blanks made one and none at either end, then cut to
// the column's width with no blank left at its end.
std::string bankDescription(std::string_view utf8);

// "d/m" without leading zeros: 5 March is "5/3".
std::string bankDateText(const StatementDate& date);

// The row, its description the bank's made readable (readableDescription)
// and then as the entry stores it; its capital may be one the entry refuses (isAcceptedCapital).
Movement bankMovement(const StatementMovement& m);

// The day and month of a row's typed date ("5/3", "05.03"); false when the
// text does not start with two numbers.
bool dayAndMonthOf(const std::string& dateText, int& day, int& month);

}  // namespace gestiva::importer
