#pragma once
// The ledger's one error screen. Armed at start-up for the whole run: every
// step run through Machine::step (or quietStep) that fails comes here with
// its failure number and place number.

#include <utility>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Decides about a failed step. A few failures pass quietly by their place
// (the directory listing of a load finding no file, a month file missing
// in a year scan, a graphics screen that cannot be shown); every other one
// shows the error screen: F1 retries the step, F2 goes back to the title
// screen, any other key ends the program.
ErrorAnswer handleRunError(Ledger& ledger, const RunError& error, int place);

// Arms the error screen on the ledger's machine.
void armErrorScreen(Ledger& ledger);

// Runs a step whose failure may pass quietly. True when the step ran to its
// end; false when it failed and the error screen let it pass (the failure
// number is in ledger.quietFailure).
template <class F>
bool quietStep(Ledger& ledger, int place, F&& f) {
    ledger.quietFailure = 0;
    ledger.machine.step(place, std::forward<F>(f));
    return ledger.quietFailure == 0;
}

}  // namespace gestiva::ledger
