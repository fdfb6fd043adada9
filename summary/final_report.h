#pragma once
// The last words of a program that ends on an unexpected failure instead
// of offering an error screen: the failure number and the place of the
// step, then the program ends.

#include "platform/machine.h"

namespace gestiva {

// Arms the error handling: every failure of a step prints the final report
// on the screen and ends the program with exit code 1.
void armFinalReport(Machine& machine);

}  // namespace gestiva
