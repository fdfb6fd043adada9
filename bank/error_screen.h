// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bank error screen: the failure's code and place, and the five
// answers REPEAT, CONT, STOP, MENU' and RESET, which F1 to F5 type.

#include <string>

#include "bank/program.h"
#include "platform/machine.h"

namespace gestiva::bank {

// Thrown by the error screen when a failed table creation during a load
// sends the program to the reset of "8 - AZZERA".
struct ResumeAtReset {};

// Thrown by the error screen's STOP answer: the failure ends the program
// with the standard report of its code and place.
struct FailureNotHandled {
    int number = 0;
    int place = 0;
};

ErrorAnswer showErrorScreen(BankProgram& p, const RunError& error, int place);

}  // namespace gestiva::bank
