// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "5 - STAMPA/VISUALIZZA": the account statement on the screen and, on
// request, on the printer: every row from the opening balance to the
// closing rows, the running balances, the column totals of the numbers and
// the interest summary.

#include "bank/program.h"

namespace gestiva::bank {

void showStatement(BankProgram& p);

}  // namespace gestiva::bank
