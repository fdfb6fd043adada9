// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "3 - IMMETTE": a new account's table and its movements row by row, or an
// entry continued from the closing row of the account in memory.

#include <string>

#include "bank/program.h"
#include "common/bank_account.h"

namespace gestiva::bank {

void enterMovements(BankProgram& p);

// A typed side as stored: "d" and "+" are debit "D", "a" and "-" credit "A".
std::string normalSide(const std::string& typed);

}  // namespace gestiva::bank
