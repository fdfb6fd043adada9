// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the account statement, taken from the account as the
// last interest calculation left it: the heads, the rows in the order they
// are shown (movements, running balances and the gaps between them), the
// totals of the numbers and the interest summary. Nothing here writes;
// the statement's layout shows these on the screen and on paper.

#include <optional>
#include <string>
#include <vector>

#include "common/bank_account.h"

namespace gestiva::bank {

// The user's answers that shape the rows.
struct StatementChoices {
    bool partialTotals = true;  // a running balance under every movement
    bool totalsBeside = false;  // the balance beside the numbers, on paper
};

// What stands above the rows.
struct StatementHead {
    float rate = 0;
    // The account number (three digits) and the year (four), from the bank
    // file's name; none for an account never saved.
    std::optional<std::string> accountNumber;
    std::optional<std::string> year;
};

enum class StatementRowKind {
    Movement,        // a row of the table: date, description, capital, numbers
    RunningBalance,  // the balance after the movement above it
    Gap,             // an empty line on the screen (after a closing row)
    MovementsEnd,    // after the last movement: the screen's empty line
};

struct StatementRow {
    StatementRowKind kind = StatementRowKind::Movement;
    int tableRow = 0;  // the row of the table it comes from
    Movement fields;   // Movement: every field; RunningBalance: the balance
};

// The interest summary, present when there is interest.
struct StatementSummary {
    std::string interestLabel;  // the interest row's description
    float grossInterest = 0;
    // The tax as computed: stated only when its percentage is not 0.
    bool taxStated = false;
    float taxPercent = 0;
    float taxAmount = 0;
    // The net interest as formed, not rounded to single precision.
    double netInterest = 0;
    float result = 0;
};

struct StatementBody {
    std::vector<StatementRow> rows;
    float debitTotal = 0;
    float creditTotal = 0;
    std::optional<StatementSummary> summary;
};

StatementHead statementHead(const BankAccount& account);

// Rows 1 to closingRow + 2. Failure 9 when the table does not reach them.
StatementBody statementBody(const BankAccount& account, const StatementChoices& choices);

}  // namespace gestiva::bank
