// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ledger's one error screen. Armed at start-up for the whole run: every
// step run through Machine::step (or Machine::quietStep, unless its failure passes
// quietly) that fails comes here with its failure number and place number.

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Decides about a failed step: the error screen shows the failure and its
// place; F1 retries the step, F2 goes back to the title screen, any other
// key ends the program. The failures that pass quietly are declared by the
// steps that meet them (Machine::quietStep), and never come here.
ErrorAnswer handleRunError(Ledger& ledger, const RunError& error, int place);

// Arms the error screen on the ledger's machine.
void armErrorScreen(Ledger& ledger);

// Which failures of a quiet step pass without the error screen.
inline bool fileNotFound(int number) { return number == err::FileNotFound; }
inline bool anyFailure(int) { return true; }

}  // namespace gestiva::ledger
