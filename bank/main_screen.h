// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main screen, its one-key menu with the short polling window, the
// reset of memory and leaving the program.

#include "bank/program.h"

namespace gestiva::bank {

void drawMainScreen(BankProgram& p);

// The key prompt and its polling window. Returns the menu choice 0 to 9
// (0 for a key that is not a digit). With `afterReset` the prompt is
// skipped: memory is reset as by "8" and only the polling window runs.
int menuChoice(BankProgram& p, bool afterReset);

// Runs the function of choice 1 to 5; any other choice runs nothing.
void runMenuFunction(BankProgram& p, int choice);

}  // namespace gestiva::bank
