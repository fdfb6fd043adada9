// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "4 - CORREGGE": the rows listed with their signed capital, a range of
// rows asked field by field again, the days and numbers of each corrected
// row recomputed, then the interest over the whole table.

#include "bank/program.h"

namespace gestiva::bank {

void correctMovements(BankProgram& p);

// The value listed for a row: the capital, negative on the credit side; 0
// for note rows and the numbers-balance row, which have no side.
float listedValue(const Movement& m);

}  // namespace gestiva::bank
