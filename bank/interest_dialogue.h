// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interest calculation as the user sees it: the rate and tax prompts,
// then the calculation over the whole table.

#include "bank/program.h"

namespace gestiva::bank {

void runInterestCalculation(BankProgram& p);

}  // namespace gestiva::bank
