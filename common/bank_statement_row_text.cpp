// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_statement_row_text.h"

#include "common/bank_numbers.h"
#include "common/numbers.h"

namespace gestiva {

std::string valueDateText(const Movement& m) { return inChars(m.valueDay, 2) + "/" + inChars(m.valueMonth, 2); }

namespace {

// The two title lines with each title at its column, screen or paper.
std::vector<std::string> titleLines(int StatementTitle::*column) {
    std::vector<std::string> lines(2);
    for (const StatementTitle& title : StatementTitles) {
        std::string& line = lines[static_cast<std::size_t>(title.line)];
        // This pads a short line but would also cut a long one, so the titles of each line must be
        // listed by ascending column without overlap. "DATA" is padded to 6 characters before
        // "OPERAZIONI" starts at column 7.
        line.resize(static_cast<std::size_t>(title.*column - 1), ' ');
        line += title.text;
    }
    return lines;
}

}  // namespace

std::vector<std::string> statementColumnTitles() { return titleLines(&StatementTitle::screen); }

std::vector<std::string> statementPaperColumnTitles() { return titleLines(&StatementTitle::paper); }

StatementRowText statementRowText(const Movement& m) {
    StatementRowText row{m.dateText, {}};
    const auto field = [&](int column, std::string text) { row.fields.push_back({column, std::move(text)}); };
    field(row_column::Description, m.description);
    field(row_column::Side, m.side);
    if (m.capital != 0) field(row_column::Capital, formatPicture(CapitalPicture, m.capital));
    // A value date of 31/12 counts 0 days, so such a row shows its date without a day count.
    if (m.days != 0) field(row_column::Days, inChars(m.days, 3));
    if (m.valueDay != 0 || m.valueMonth != 0) field(row_column::ValueDate, valueDateText(m));
    if (m.debitNumbers != 0) field(row_column::DebitNumbers, formatPicture(NumbersPicture, m.debitNumbers));
    if (m.creditNumbers != 0) field(row_column::CreditNumbers, formatPicture(NumbersPicture, m.creditNumbers));
    return row;
}

std::string statementRowLine(const Movement& m) {
    const StatementRowText row = statementRowText(m);
    std::string line = row.date;
    for (const StatementField& f : row.fields) {
        const std::size_t from = static_cast<std::size_t>(f.column - 1);
        // Grows the line but does not shorten it, because the days at column 49 come before the
        // value date at column 43. An empty side still pads the line to its column, so replace
        // does not start past the end.
        if (line.size() < from + f.text.size()) line.resize(from + f.text.size(), ' ');
        // Later fields overwrite earlier text: a description of 25 characters reaches column 31
        // and loses column 26 to a side of "D".
        line.replace(from, f.text.size(), f.text);
    }
    // For a line of nothing but blanks the search gives npos, and npos + 1 is 0, so the result is
    // empty.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

}  // namespace gestiva
