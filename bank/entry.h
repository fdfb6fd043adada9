// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "3 - IMMETTE": a new account's table and its movements row by row, or an
// entry continued from the closing row of the account in memory.

#include <string>

#include "bank/program.h"

namespace gestiva::bank {

void enterMovements(BankProgram& p);

// A typed side as stored: "d" and "+" are debit "D", "a" and "-" credit "A".
std::string normalSide(const std::string& typed);

// Refused capitals: below 0.01 or above 99999999, compared as stored.
bool isAcceptedCapital(float capital);

// The opening balance (row 1) may also be 0: an account opened after 1
// January starts from nothing, as the new account's help text says.
bool isAcceptedOpeningBalance(float capital);

// Smallest "Operazioni massime" accepted: room for the opening balance and
// the three closing rows after it.
constexpr int MinMaxRows = 4;

}  // namespace gestiva::bank
