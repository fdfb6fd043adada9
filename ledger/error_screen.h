// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ledger's one error screen. Armed at start-up for the whole run: every
// step run through Machine::step (or quietStep, unless its failure passes
// quietly) that fails comes here with its failure number and place number.

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Decides about a failed step: the error screen shows the failure and its
// place; F1 retries the step, F2 goes back to the title screen, any other
// key ends the program. The failures that pass quietly are declared by the
// steps that meet them (quietStep), and never come here.
ErrorAnswer handleRunError(Ledger& ledger, const RunError& error, int place);

// Arms the error screen on the ledger's machine.
void armErrorScreen(Ledger& ledger);

// Which failures of a quiet step pass without the error screen.
inline bool fileNotFound(int number) { return number == err::FileNotFound; }
inline bool anyFailure(int) { return true; }

// Runs a step at `place` whose failures that `passesQuietly` accepts (by
// their number) pass without the error screen; every other failure goes to
// the error screen as for Machine::step. True when the step ran to its end,
// false when it failed quietly.
template <class Quiet, class F>
bool quietStep(Ledger& ledger, int place, Quiet&& passesQuietly, F&& f) {
    bool failedQuietly = false;
    ledger.machine.step(place, [&] {
        failedQuietly = false;
        try {
            f();
        } catch (const RunError& e) {
            if (!passesQuietly(e.number())) throw;
            failedQuietly = true;
        }
    });
    return !failedQuietly;
}

}  // namespace gestiva::ledger
