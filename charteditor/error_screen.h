// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's error screen: every failure of a step comes here. It shows
// the failure number and the step's place and lets the user try the step
// again (F1), go back to the main menu (F2) or end the program (F3).

#include "platform/machine.h"

namespace gestiva::charteditor {

// Arms the error screen on the machine for the rest of the run.
void armErrorScreen(Machine& machine);

// Shows the error screen for `error` at `place` and returns the user's answer.
ErrorAnswer showErrorScreen(Machine& machine, const RunError& error, int place);

}  // namespace gestiva::charteditor
