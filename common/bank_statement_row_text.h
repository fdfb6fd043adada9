// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A movement row of the account statement as the screen shows it,
// wherever it is shown: the column titles over the rows, and each field of
// a row at the column it starts at.

#include <string>
#include <vector>

#include "common/bank_account.h"

namespace gestiva {

// The columns (from 1) where the fields of a movement row start on the
// screen; the date starts the row.
namespace row_column {
inline constexpr int Description = 7;
inline constexpr int Side = 26;
inline constexpr int Capital = 29;
inline constexpr int ValueDate = 43;
inline constexpr int Days = 49;
inline constexpr int DebitNumbers = 53;
inline constexpr int CreditNumbers = 66;
}  // namespace row_column

// The pictures of the statement's amounts: capitals and balances, and the
// numbers (capital times days) and their totals.
inline constexpr const char* CapitalPicture = "#########,.##";
inline constexpr const char* NumbersPicture = "##########.##";

// A value date as the statement shows it: " 4/ 3".
std::string valueDateText(const Movement& m);

// The titles over the statement's columns, on the screen and on paper side
// by side: the title line (0 or 1) and the column (from 1) each starts at.
// A column added to the statement gets its title here, for both.
struct StatementTitle {
    const char* text;
    int line;
    int screen;
    int paper;
};
// clang-format off
inline constexpr StatementTitle StatementTitles[] = {
    // title        line screen paper
    {"DATA",          0,  1,     1},
    {"OPERAZIONI",    0,  7,     7},
    {"S",             0,  27,    26},
    {"CAPITALE",      0,  31,    31},
    {"VALUT",         0,  44,    42},
    {"GRN",           0,  50,    48},
    {"N U M E R I",   0,  59,    60},
    {"D A R E",       1,  56,    57},
    {"A V E R E",     1,  69,    70},
};
// clang-format on

// The two lines of column titles over the rows on the screen; a line of
// dashes follows them.
std::vector<std::string> statementColumnTitles();

// The same two lines on paper.
std::vector<std::string> statementPaperColumnTitles();

struct StatementField {
    int column = 0;
    std::string text;
};

// A movement row on the screen: the date where the row starts, then the
// other fields in the order they are written, a long description run
// under the fields after it. A figure that is 0 has no field.
struct StatementRowText {
    std::string date;
    std::vector<StatementField> fields;
};

StatementRowText statementRowText(const Movement& m);

// The row as one line of text: the fields at their columns, no blanks at
// the end.
std::string statementRowLine(const Movement& m);

}  // namespace gestiva
