// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Interest of the year by the direct scalar method: every movement brings
// numbers (capital x days to 31/12) on its side; the numbers balance times
// the rate over 36000 is the gross interest, from which the withholding tax
// is taken. Every value is single precision; products and quotients are
// formed in double and rounded once when stored.

#include "common/bank_account.h"

namespace gestiva {

// The numbers of a movement row from its side, capital and days: capital x
// days on the row's own side, 0 on the other; both 0 on a note row.
void setMovementNumbers(Movement& m);

// Rewrites the running balances, the totals, the interest figures and the
// three closing rows (numbers balance, interest, final balance) from the
// stored rows 1 to closingRow - 1, the rate and the tax percentage.
// Failure 9 when the closing rows fall outside the table.
void calculateInterest(BankAccount& account);

// The running balance after a movement of `side` and `capital` following a
// balance of `previousSide` and `previousAmount`.
struct Balance {
    std::string side;
    float amount = 0;
};
Balance nextBalance(const std::string& previousSide, float previousAmount, const std::string& side, float capital);

}  // namespace gestiva
