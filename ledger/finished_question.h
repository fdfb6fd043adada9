// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question that closes a round of the correction and of the listings
// by account: one more round, or back to the sub-menu.

#include "platform/machine.h"

namespace gestiva::ledger {

// "Hai finito (S/N) ? " in light grey and one key, echoed: true for "S" or
// "s", false for "N" or "n". Any other key prints `emptyLinesBeforeAgain`
// empty lines and asks again.
bool askFinished(Machine& m, int emptyLinesBeforeAgain);

}  // namespace gestiva::ledger
