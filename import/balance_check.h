// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account after the import compared with the balance the bank's
// statement states: the one thing that tells a household the import is
// complete. The imports work out the account's balance at the stated day;
// this picks the balance to compare and says how they stand.

#include <optional>
#include <string>

#include "import/bank_statement.h"

namespace gestiva::importer {

// The balance the check compares: the latest day's, a closing balance
// before an opening one of the same day; nothing when the statement
// states none with a day, or only amounts beyond single precision.
const StatedBalance* balanceToCheck(const BankStatement& statement);

// The stated balance as a signed stored value (below 0 an overdrawn
// account); nothing beyond single precision.
std::optional<float> statedValue(const StatedBalance& balance);

// True when the two balances are the same to the cent.
bool balancesAgree(float bank, float account);

// The line the imports print: "Saldo della banca al 31/03/2026: 1.554,90 -
// il conto concorda", "... - il conto da' 1.520,90: mancano 34,00" (or
// "... : 34,00 in piu'" for an account above the bank's balance).
std::string balanceCheckLine(const StatementDate& day, float bank, float account);

// An amount as the bank writes it: "1.554,90", "-34,00".
std::string italianAmount(float value);

}  // namespace gestiva::importer
