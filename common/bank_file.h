// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bank file: one account of one year as text lines ended by CR LF.
//   line 1  stampTime "," stampDate
//   line 2  maxRows, reservedValue, debitTotal, creditTotal, grossInterest,
//           0, closingRow, rate, taxPercent (the percentage of the last
//           interest calculation, when one has run)
//   then for every row 1 to closingRow + 2: a text line (date,
//   description, side, balance side), a number line (capital, balance,
//   value day, value month, days), and one more line with the debit
//   numbers on a "D" row or the credit numbers on an "A" row.
// Numbers are in the long number form; on a line of several, each but the
// last is padded with blanks to the next multiple of 14 characters.

#include <string>
#include <string_view>
#include <vector>

#include "common/bank_account.h"

namespace gestiva {

// The file's bytes for the account in memory. Failure 9 when the closing
// rows are outside the table.
std::string bankFileText(const BankAccount& account);

// A bank file read back, not yet in memory.
struct LoadedBankFile {
    std::string stampTime, stampDate;
    float maxRows = 0, reservedValue = 0, debitTotal = 0, creditTotal = 0, grossInterest = 0;
    float closingRow = 0, rate = 0, taxPercent = 0;
    std::vector<Movement> rows;  // rows 1 .. as many as the file holds
};

// Reads a bank file's bytes. Failure 62 when the data ends inside the head
// or inside a row's lines; 9 when its closing rows would lie outside its
// table (closingRow + 2 above maxRows, or either not a whole number, or
// closingRow below 2); 6 for a number beyond single precision.
LoadedBankFile parseBankFile(std::string_view bytes);

// Puts a file read back into the account: its head values and its rows.
// The rows go into the account's table when one exists (BANCA's load makes
// it maxRows long first); otherwise into a new table just long enough for
// the rows and the closing rows (rows 0 to closingRow + 2). Working values
// of the account (entry start, end row, file names) stay.
void putIntoAccount(BankAccount& account, LoadedBankFile&& file);

}  // namespace gestiva
