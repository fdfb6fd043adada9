// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account list shown at an account-code prompt on "?" and from the
// ledger's annual sub-menu.

#include "common/chart.h"
#include "platform/machine.h"

namespace gestiva {

// Light grey on blue, an empty line, "ENTRATE" and "USCITE" (column 40) in
// bright white; then for k = 1 .. A one row: income name k at column 1 and
// expense name k at column 40, each as k with the picture "##" (bright
// white on red), two blanks (light grey on red), the name and a blank
// (light cyan on red). A row with neither name runs the key pause and ends
// the list; after every 16th row the key pause runs too. Ends with light
// grey and an empty line.
void showAccountList(Machine& m, const ChartOfAccounts& chart);

}  // namespace gestiva
