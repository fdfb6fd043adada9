// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_account.h"

#include <cmath>
#include <limits>

#include "platform/machine.h"

namespace gestiva {

int wholeNumber(double value) {
    // Must come first: NaN would pass both range comparisons below, and converting it to int is
    // undefined.
    if (!std::isfinite(value)) raise(err::BadIndex, "not a number");
    double whole = std::nearbyint(value);
    // Tested while still a double, because converting a value outside the int range is undefined.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        raise(err::BadIndex, "number out of range");
    return static_cast<int>(whole);
}

// The balance fields are left as they are; calculateInterest rewrites them for the rows before the
// closing row.
void makeNoteRow(Movement& m) {
    m.side.assign(1, '*');
    m.capital = 0;
    m.valueDay = 0;
    m.valueMonth = 0;
    m.days = 0;
    m.debitNumbers = 0;
    m.creditNumbers = 0;
}

bool isWhole(float value) { return std::isfinite(value) && std::nearbyint(value) == value; }

Movement& BankAccount::row(double index) {
    return const_cast<Movement&>(static_cast<const BankAccount&>(*this).row(index));
}

const Movement& BankAccount::row(double index) const {
    if (!tableExists) raise(err::BadIndex, "no table");
    int r = wholeNumber(index);
    // The limit is the real number of rows, not maxRows: putIntoAccount can create a table that is
    // shorter than the maxRows it sets.
    if (r < 0 || static_cast<std::size_t>(r) >= rows.size()) raise(err::BadIndex, "row outside the table");
    return rows[static_cast<std::size_t>(r)];
}

bool holdsMovements(const BankAccount& account) {
    // The size test guards rows[1], since a table created with maxRows 0 has row 0 alone.
    return account.tableExists && account.rows.size() > 1 && !account.rows[1].dateText.empty();
}

bool isAcceptedCapital(float capital) {
    // Compared in double because the float nearest to 99999999 is 100000000, which a float limit
    // would let through. NaN fails both comparisons and is refused.
    double stored = capital;
    return stored >= 0.01 && stored <= 99999999.0;
}

bool isAcceptedOpeningBalance(float capital) { return capital == 0.0f || isAcceptedCapital(capital); }

void stampAccount(BankAccount& account, const DateTime& now) {
    account.stampDate = dateText(now);
    account.stampTime = timeText(now);
}

void createTable(Machine& machine, BankAccount& account, float maxRows) {
    if (account.tableExists) raise(err::AlreadyExists);
    double lastRow = std::isfinite(maxRows) ? std::nearbyint(static_cast<double>(maxRows)) : maxRows;
    machine.checkTableSize(lastRow + 1, sizeof(Movement));
    if (lastRow < 0) raise(err::NoMemory);
    // The allocation comes before the flag and maxRows change, so if it throws, the account still
    // counts as having no table.
    account.rows.assign(static_cast<std::size_t>(lastRow) + 1, Movement{});
    account.tableExists = true;
    account.maxRows = static_cast<float>(lastRow);
}

void discardTable(BankAccount& account) {
    account.rows.clear();
    // Clearing alone keeps the capacity; this asks for the memory to be given back as well.
    account.rows.shrink_to_fit();
    account.tableExists = false;
}

void resetAccount(BankAccount& account) {
    account.maxRows = 0;
    account.closingRow = 1;
    account.rate = 0;
    account.taxPercent = 30;
    account.debitTotal = 0;
    account.creditTotal = 0;
    account.grossInterest = 0;
    account.taxAmount = 0;
    // With no applied percentage, bankFileText falls back to taxPercent, which is 30 again after
    // the reset.
    account.appliedTaxPercent.reset();
    account.result = 0;
    account.bankFilePath.clear();
    account.bankFileName.clear();
    discardTable(account);
    account.unsaved = false;
}

}  // namespace gestiva
