// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/bank_report.h"

#include "common/bank_numbers.h"
#include "common/bank_summary_text.h"

namespace gestiva::importer {

namespace {

// A screen line written field after field at its columns (from 1).
class ScreenLine {
public:
    void at(int column, const std::string& text) {
        const std::size_t from = static_cast<std::size_t>(column - 1);
        if (text_.size() < from + text.size()) text_.resize(from + text.size(), ' ');
        text_.replace(from, text.size(), text);
    }
    std::string text() const { return text_.substr(0, text_.find_last_not_of(' ') + 1); }

private:
    std::string text_;
};

}  // namespace

std::vector<std::string> statementRowsHeading() {
    return {"DATA  OPERAZIONI          S   CAPITALE     VALUT GRN      N U M E R I",
            std::string(55, ' ') + "D A R E      A V E R E", std::string(79, '-')};
}

std::string statementRowLine(const bank::Movement& m) {
    ScreenLine line;
    line.at(1, m.dateText);
    line.at(7, m.description);
    line.at(26, m.side);
    if (m.capital != 0) line.at(29, formatPicture("#########,.##", m.capital));
    if (m.valueDay != 0 || m.valueMonth != 0)
        line.at(43, bank::inChars(m.valueDay, 2) + "/" + bank::inChars(m.valueMonth, 2));
    if (m.days != 0) line.at(49, bank::inChars(m.days, 3));
    if (m.debitNumbers != 0) line.at(53, formatPicture("##########.##", m.debitNumbers));
    if (m.creditNumbers != 0) line.at(66, formatPicture("##########.##", m.creditNumbers));
    return line.text();
}

std::vector<std::string> interestSummaryLines(const bank::BankAccount& a) {
    std::vector<std::string> lines;
    if (a.grossInterest != 0) {
        const int closingRow = bank::wholeNumber(a.closingRow);
        lines.push_back(bank::interestSummaryLine(a.row(closingRow + 1).description, a.grossInterest));
        if (a.appliedTaxPercent != 0)
            lines.push_back(
                bank::taxSummaryLine(a.appliedTaxPercent, a.taxAmount,
                                     static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount)));
    }
    lines.push_back(bank::resultSummaryLine(a.result));
    return lines;
}

}  // namespace gestiva::importer
