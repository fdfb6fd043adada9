// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/program.h"

#include "bank/error_screen.h"
#include "bank/main_screen.h"
#include "common/bank_numbers.h"
#include "platform/machine.h"

namespace gestiva::bank {

int run(Machine& machine) {
    BankProgram p(machine);
    machine.showKeyLabels(false);
    p.console.clear();
    // The handler holds a reference to the local p, so it must not be called once run has been
    // left.
    machine.setErrorHandler(
        [&p](const RunError& error, int failedPlace) { return showErrorScreen(p, error, failedPlace); });
    try {
        bool afterReset = false;
        for (;;) {
            // Caught inside the loop, both exceptions lead to another round. ResumeAtReset makes
            // that round skip the drawing and has menuChoice reset the account without asking for
            // a key.
            try {
                if (!afterReset) drawMainScreen(p);
                int choice = menuChoice(p, afterReset);
                afterReset = false;
                runMenuFunction(p, choice);
            } catch (const BackToMenu&) {
                afterReset = false;
            } catch (const ResumeAtReset&) {
                afterReset = true;
            }
        }
    } catch (const FailureNotHandled& failure) {
        // Removed before the rethrow destroys the p it refers to.
        machine.setErrorHandler(nullptr);
        throw RunError(failure.number, "alla linea" + longNumberBare(static_cast<float>(failure.place)));
    }
}

}  // namespace gestiva::bank
