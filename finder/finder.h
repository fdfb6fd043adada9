// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TROVAOP, the month-file finder: tells how many account rows a month file
// was written with. The user gives month, year and the month's opening
// balance; the numbers after the results record are walked in groups of
// four (the width of an account row) until a group begins with the
// opening balance, and that group's position is the number of rows.

#include "platform/machine.h"

namespace gestiva::finder {

int run(Machine& m);

}  // namespace gestiva::finder
