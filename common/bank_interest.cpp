// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_interest.h"

#include "common/bank_numbers.h"
#include "platform/run_error.h"

namespace gestiva {

// Amounts carry no sign, so the side tells the direction. After D 100, a D 30 gives D 130, an A 30
// gives D 70, an A 130 gives A 30 and an A 100 gives "*" 0.
Balance nextBalance(const std::string& previousSide, float previousAmount, const std::string& side, float capital) {
    if ((previousSide == "D" && side == "D") || (previousSide == "A" && side == "A"))
        return {side, storedValue(capital + previousAmount)};
    // A note row (side "*", capital 0) also ends up here after a balance above 0 and leaves that
    // balance unchanged.
    if (capital < previousAmount) return {previousSide, storedValue(previousAmount - capital)};
    if (previousAmount < capital) return {side, storedValue(capital - previousAmount)};
    return {"*", 0.0f};
}

void setMovementNumbers(Movement& m) {
    float numbers = toSingle(static_cast<double>(m.capital) * m.days);
    m.debitNumbers = m.side == "D" ? numbers : 0.0f;
    m.creditNumbers = m.side == "A" ? numbers : 0.0f;
}

// Works from the numbers already stored in the rows, so setMovementNumbers must have run for each
// movement whose side, capital or days changed. The order matters: balances, then totals, then the
// closing rows built from both.
void calculateInterest(BankAccount& account) {
    const double closing = account.closingRow;
    // Every row the calculation writes must be in the table before anything
    // is changed.
    account.row(closing + 2);
    // The check above does not cover this one: a closing row of -1 passes there as row 1 but lies
    // outside the table itself.
    account.row(closing);
    const int closingRow = wholeNumber(closing);
    // Row 0 exists in the table, so a closing row of 0 gets past both checks above and has to be
    // refused here.
    if (closingRow < 1) raise(err::BadIndex, "closing row below 1");

    // Running balance.
    Movement& first = account.row(1);
    first.balanceSide = first.side;
    first.balanceAmount = first.capital;
    // Each row builds on the balance just written to the row before it, so the rows must be taken
    // in ascending order.
    for (int r = 2; r <= closingRow - 1; ++r) {
        const Movement& p = account.row(r - 1);
        Movement& m = account.row(r);
        Balance b = nextBalance(p.balanceSide, p.balanceAmount, m.side, m.capital);
        m.balanceSide = b.side;
        m.balanceAmount = b.amount;
    }
    const Movement& last = account.row(closingRow - 1);
    const std::string lastSide = last.balanceSide;
    const float lastAmount = last.balanceAmount;

    // Totals of the numbers, each partial sum stored.
    float debitTotal = 0;
    float creditTotal = 0;
    for (int r = 1; r <= closingRow - 1; ++r) {
        const Movement& m = account.row(r);
        debitTotal = storedValue(debitTotal + m.debitNumbers);
        creditTotal = storedValue(creditTotal + m.creditNumbers);
    }

    // Numbers-balance row: the difference on the smaller side.
    Movement& numbersRow = account.row(closingRow);
    // Emptied first, so that nothing of an earlier calculation or of a movement once held here
    // remains.
    numbersRow = Movement{};
    numbersRow.dateText = "31/12";
    numbersRow.description = "BILANCIO NUMERI";
    numbersRow.balanceSide = lastSide;
    numbersRow.balanceAmount = lastAmount;
    std::string interestSide;
    // Debit numbers of 300000 against credit numbers of 120000 put 180000 on the credit side,
    // bring both totals to 300000 and make the interest a "D" amount.
    if (creditTotal < debitTotal) {
        numbersRow.creditNumbers = storedValue(debitTotal - creditTotal);
        account.numbersBalance = numbersRow.creditNumbers;
        creditTotal = debitTotal;
        interestSide = "D";
    } else if (creditTotal > debitTotal) {
        numbersRow.debitNumbers = storedValue(creditTotal - debitTotal);
        account.numbersBalance = numbersRow.debitNumbers;
        debitTotal = creditTotal;
        interestSide = "A";
    } else {
        // With equal totals the interest side stays empty and the interest is 0, so a last balance
        // above 0 passes unchanged into the final row.
        account.numbersBalance = 0;
    }
    account.debitTotal = debitTotal;
    account.creditTotal = creditTotal;

    // Interest row.
    account.grossInterest = toSingle(static_cast<double>(account.rate) * account.numbersBalance / 36000.0);
    account.taxAmount = toSingle(static_cast<double>(account.taxPercent) * account.grossInterest / 100.0);
    account.appliedTaxPercent = account.taxPercent;
    Movement& interestRow = account.row(closingRow + 1);
    interestRow = Movement{};
    interestRow.dateText = "31/12";
    interestRow.description = "Interessi";
    interestRow.side = interestSide;
    interestRow.capital = storedValue(account.grossInterest - account.taxAmount);
    account.result = toSingle(static_cast<double>(account.grossInterest) + lastAmount - account.taxAmount);

    // Final-balance row.
    Balance final = nextBalance(lastSide, lastAmount, interestRow.side, interestRow.capital);
    Movement& finalRow = account.row(closingRow + 2);
    finalRow = Movement{};
    finalRow.dateText = "31/12";
    finalRow.description = "Ns.resid. CRED/DEB";
    finalRow.side = final.side;
    finalRow.capital = final.amount;
}

}  // namespace gestiva
