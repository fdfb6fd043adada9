// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bank account held in memory for the whole run: its header values and
// the table of movement rows, rows 0 to maxRows (row 0 is never used).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gestiva {
class Machine;
struct DateTime;

// One row of the table. Sides are "D" (debit, DARE), "A" (credit, AVERE),
// "*" (a note row, or a balance of exactly 0) or empty.
struct Movement {
    std::string dateText;     // operation date as typed ("DATA")
    std::string description;  // "OPERAZIONI"
    std::string side;
    float capital = 0;
    float valueDay = 0;
    float valueMonth = 0;
    float days = 0;           // from the value date to 31/12
    float debitNumbers = 0;   // capital x days on the debit side
    float creditNumbers = 0;  // capital x days on the credit side
    float balanceAmount = 0;  // running balance after the row, without sign
    std::string balanceSide;
};

// Makes a row a note row: side "*" and no amount, only its date and
// description remain.
void makeNoteRow(Movement& m);

struct BankAccount {
    float maxRows = 0;
    float closingRow = 0;  // first row after the movements
    float entryStart = 0;  // where an entry starts; also the correction's start row
    float endRow = 0;      // the correction's end row
    float rate = 0;        // yearly interest rate in percent
    // Withholding tax in percent: the account's own, as last loaded, typed
    // or applied; 30 for a new account and after the reset.
    float taxPercent = 30;
    float debitTotal = 0;
    float creditTotal = 0;
    float numbersBalance = 0;
    float grossInterest = 0;
    float taxAmount = 0;
    // The tax percentage taxAmount was taken at by the last interest
    // calculation; none before one has run since the start or the reset.
    // taxPercent may differ from it when a calculation typed at its prompt
    // did not run to its end, so the statement states this one beside the
    // amount and the save writes it.
    std::optional<float> appliedTaxPercent;
    float result = 0;
    float reservedValue = 0;   // carried through the bank file untouched
    std::string bankFilePath;  // name used to open the file, with any drive
    std::string bankFileName;  // the bare name "Cnnnyyyy.ASC"
    std::string stampDate;
    std::string stampTime;

    bool tableExists = false;
    std::vector<Movement> rows;  // maxRows + 1 rows while tableExists
    // Movements were entered or corrected, or the interest worked out again
    // at the statement's tax, since the account was last saved or loaded:
    // "9 - ESCE" asks first.
    bool unsaved = false;

    // Row `index` (a stored value rounded to a whole number, halves to the
    // even neighbour). Failure 9 outside the table or when there is none.
    Movement& row(double index);
    const Movement& row(double index) const;
};

// True when the account in memory holds movements: the table exists and
// its row 1 has a date.
bool holdsMovements(const BankAccount& account);

// Refused capitals of a movement: below 0.01 or above 99999999, compared
// as stored.
bool isAcceptedCapital(float capital);

// The opening balance (row 1) may also be 0: an account opened after 1
// January starts from nothing, as the new account's help text says.
bool isAcceptedOpeningBalance(float capital);

// Smallest "Operazioni massime" accepted: room for the opening balance and
// the three closing rows after it.
constexpr int MinMaxRows = 4;

// Stamps the account with the date and time of `now`.
void stampAccount(BankAccount& account, const DateTime& now);

// A stored value used as a whole number: rounded, halves to even. Failure 9
// for values no table could be indexed with (not finite, out of range).
int wholeNumber(double value);

// True when the value has no fraction.
bool isWhole(float value);

// Creates the table with rows 0 to `maxRows` (rounded), every text empty
// and every number 0, and sets the account's maxRows to it. Failure 10 when
// a table exists already, 7 when memory cannot hold it; the account is then
// left as it was.
void createTable(Machine& machine, BankAccount& account, float maxRows);

// Discards the table, so that a new one can be created; the header values
// stay until the next load or entry sets them.
void discardTable(BankAccount& account);

// "8 - AZZERA": header values back to their reset state and the table
// discarded. Working values (entry start, end row, reserved value) stay.
void resetAccount(BankAccount& account);

}  // namespace gestiva
