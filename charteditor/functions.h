// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three functions of the main menu. Each runs its dialogue to the end
// and returns to the menu; a failure abandoned with F2 throws BackToMenu.

#include "platform/machine.h"

namespace gestiva::charteditor {

// Writes a new "GEN.ASC" from the user's answers.
void generateChart(Machine& machine);

// Writes "GEN-COP.ASC", a corrected and extended copy of "GEN.ASC".
void updateChart(Machine& machine);

// Shows a chart file, and prints it when the user asks.
void viewChart(Machine& machine);

}  // namespace gestiva::charteditor
