// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/bank_report.h"

#include "common/bank_numbers.h"
#include "common/bank_statement_row_text.h"
#include "common/bank_summary_text.h"

namespace gestiva::importer {

// Collects lines from the shared statement formatters and returns them in display order, leaving
// the output to the caller. The summary only reads figures already stored in the account.
std::vector<std::string> statementRowsHeading() {
    std::vector<std::string> lines = statementColumnTitles();
    lines.push_back(std::string(79, '-'));
    return lines;
}

std::vector<std::string> interestSummaryLines(const BankAccount& a) {
    std::vector<std::string> lines;
    if (a.grossInterest != 0) {
        // The interest row comes right after closingRow: with closingRow 12, the text is row 13's.
        const int closingRow = wholeNumber(a.closingRow);
        lines.push_back(interestSummaryLine(a.row(closingRow + 1).description, a.grossInterest));
        // No stored percentage counts as 0, which leaves the tax line out.
        if (const float taxPercent = a.appliedTaxPercent.value_or(0); taxPercent != 0)
            lines.push_back(taxSummaryLine(taxPercent, a.taxAmount,
                                           static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount)));
    }
    lines.push_back(resultSummaryLine(a.result));
    return lines;
}

}  // namespace gestiva::importer
