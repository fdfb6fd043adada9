// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CONTIGEN, the chart-of-accounts editor: creates "GEN.ASC", derives the
// corrected and extended copy "GEN-COP.ASC" from it, and shows or prints a
// chart file.

#include "platform/machine.h"

namespace gestiva::charteditor {

// The whole program: start-up, then the main menu until the user leaves.
int run(Machine& machine);

}  // namespace gestiva::charteditor
