// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finder.h"
#include "platform/program_main.h"

namespace {
// Starts the month-file finder: main gives runProgramMain the command line, this description and
// finder::run, and returns what it gives back as the exit status.
constexpr gestiva::ProgramDescription description{
    "TROVAOP",
    "Dice con quante righe di conti e' stato scritto un file del mese, quando il\n"
    "piano dei conti e' cambiato da allora.\n",
    "  CAaaaMmm.CCA     il file del mese cercato (letto)\n",
};
}  // namespace

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::finder::run); }
