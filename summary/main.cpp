// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_main.h"
#include "summary/summary.h"

namespace {
constexpr gestiva::ProgramDescription description{
    "SINTESI",
    "Il riassunto di fine anno: somma per conto le entrate e le uscite dei file dei\n"
    "mesi di un anno e le stampa.\n",
    "  GEN.ASC          il piano dei conti (letto)\n"
    "  CAaaaMmm.CCA     i file dei mesi dell'anno (letti)\n",
};
}  // namespace

// The work is passed as a function taking a Machine, so nothing here builds one; the process exits
// with the status that runProgramMain returns.
int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::summary::run); }
