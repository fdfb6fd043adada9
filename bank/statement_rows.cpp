// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/statement_rows.h"

#include "common/calendar_year.h"

namespace gestiva::bank {

// A file name that does not split into its parts leaves account number and year empty, and the
// paper heading then omits both.
StatementHead statementHead(const BankAccount& account) {
    StatementHead head;
    head.rate = account.rate;
    if (!account.bankFilePath.empty())
        if (const std::optional<BankFileNameParts> name = bankFileNameParts(account.bankFileName)) {
            head.accountNumber = name->account;
            head.year = name->year;
        }
    return head;
}

namespace {

StatementRow runningBalance(int r, const Movement& m) {
    StatementRow row{StatementRowKind::RunningBalance, r, {}};
    row.fields.balanceSide = m.balanceSide;
    row.fields.balanceAmount = m.balanceAmount;
    return row;
}

// With zero gross interest there is no summary, and the statement ends after the totals.
std::optional<StatementSummary> summaryOf(const BankAccount& a, int closingRow) {
    if (a.grossInterest == 0) return std::nullopt;
    StatementSummary s;
    s.interestLabel = a.row(closingRow + 1).description;
    s.grossInterest = a.grossInterest;
    // The tax is stated at the percentage it was computed with.
    s.taxPercent = a.appliedTaxPercent.value_or(0);
    // An account with no applied percentage counts as 0 here, so its tax line is left out.
    s.taxStated = s.taxPercent != 0;
    s.taxAmount = a.taxAmount;
    // Widened before subtracting, so the difference is not rounded to a float.
    s.netInterest = static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount);
    s.result = a.result;
    return s;
}

}  // namespace

StatementBody statementBody(const BankAccount& a, const StatementChoices& choices) {
    StatementBody body;
    const int closingRow = wholeNumber(a.closingRow);
    // Reaches for the last row first, so that a table too short for the closing rows fails before
    // any row is copied.
    a.row(closingRow + 2);
    for (int r = 1; r <= closingRow + 2; ++r) {
        const Movement& m = a.row(r);
        body.rows.push_back({StatementRowKind::Movement, r, m});
        // Without partial totals the running balance shows once, under the
        // last movement; with the totals beside, it stands on the row itself.
        const bool balanceShown = !choices.totalsBeside && (choices.partialTotals || r == closingRow - 1);
        // With closing row 5 the loop covers rows 1 to 7: partial totals put a balance under rows
        // 1 to 4 and a gap after 5 to 7. Without them only row 4 gets a balance, and no gaps
        // follow.
        if (balanceShown) {
            if (r < closingRow)
                body.rows.push_back(runningBalance(r, m));
            else
                body.rows.push_back({StatementRowKind::Gap, r, {}});
        }
        // Added whatever the choices, and after the last movement's balance, so the end mark
        // follows both.
        if (r == closingRow - 1) body.rows.push_back({StatementRowKind::MovementsEnd, r, {}});
    }
    body.debitTotal = a.debitTotal;
    body.creditTotal = a.creditTotal;
    body.summary = summaryOf(a, closingRow);
    return body;
}

}  // namespace gestiva::bank
