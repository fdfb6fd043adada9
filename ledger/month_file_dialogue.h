// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions that name a month file, shared by the save and the load.

#include <string>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// The drive question: the prefix to put in front of a file name ("A:"),
// or the empty text for the current drive.
std::string askDevice(Ledger& ledger);

// The month and year questions: sets the month's fileName, and asks the
// drive unless the load has asked it already. False when the user
// cancelled (everything is then as it was, the name included).
bool askMonthFileName(Ledger& ledger);

}  // namespace gestiva::ledger
