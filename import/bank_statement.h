// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement of movements (CSV, OFX or CAMT.053) as the importer reads
// it, whatever its format: one entry a movement, in the statement's order.
// The readers fill it; the bank-account and month imports take it.

#include <optional>
#include <string>
#include <vector>

namespace gestiva::importer {

struct StatementDate {
    int day = 0;
    int month = 0;
    int year = 0;  // the whole year, 2026
};

struct StatementMovement {
    // Where the movement stands in the statement, for messages: the line of a
    // CSV file, the line of the XML or SGML element that holds it.
    int line = 0;
    StatementDate booking;
    std::optional<StatementDate> value;  // the value date, when the statement has one
    std::string description;             // the bank's text, UTF-8, as read
    // The amount without its sign, as decimal text with a point and no
    // thousands separators ("1234.56"), so that it is read into a stored
    // value by the suite's own number reading, as a typed amount would be.
    std::string amountText;
    bool moneyIn = false;  // a credit (money in) or a debit (money out)
    // The bank's own id of the movement, with its kind: "FITID:..." (OFX),
    // "AcctSvcrRef:..." or "NtryRef:..." (CAMT); empty when the format
    // has none (CSV) or the bank gave none.
    std::string bankId;
};

// A balance the export states: a CSV line "Saldo finale", "Saldo contabile
// al 31/03/2026", "Saldo iniziale"; OFX LEDGERBAL; CAMT Bal CLBD or OPBD.
struct StatedBalance {
    int line = 0;
    // The day it is stated for; an export that gives no day has the day of
    // its last movement (a closing balance) or of its first (an opening one).
    std::optional<StatementDate> date;
    // An opening balance is the account before the movements of its day; a
    // closing one after the movements of its day.
    bool opening = false;
    std::string amountText;  // as StatementMovement's: "1554.90"
    bool negative = false;   // an overdrawn account
};

// A row after the movements that is none (a closing balance line, totals,
// a disclaimer): its line and its text, for the summary.
struct LeftOutRow {
    int line = 0;
    std::string text;
};

struct BankStatement {
    std::vector<StatementMovement> movements;
    std::vector<StatedBalance> balances;
    std::vector<LeftOutRow> leftOut;
};

}  // namespace gestiva::importer
