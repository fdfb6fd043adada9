// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/program.h"
#include "platform/program_main.h"

namespace {
// Hands the ledger's run function to the shared program entry, together with the texts that
// describe the program: its name, its purpose and the files it reads and writes. The exit status
// is whatever runProgramMain returns.
constexpr gestiva::ProgramDescription description{
    "REGMESE",
    "Il registro mensile: tiene in memoria le operazioni di un mese (giorno, conto,\n"
    "nota, importo), le salva e le ricarica, calcola e stampa il bilancio del mese,\n"
    "elenca le operazioni e, sui file dei mesi, fa il riassunto annuale, gli elenchi\n"
    "per conto dell'anno e la tabella e il grafico dei saldi di fine mese.\n",
    "  GEN.ASC          il piano dei conti (letto all'avvio; lo scrive CONTIGEN)\n"
    "  CAaaaMmm.CCA     un file per mese, per esempio CA992M03.CCA (letto e scritto)\n"
    "  GRAFICO.PNG      l'ultimo grafico dei saldi di fine mese (scritto)\n",
};
}  // namespace

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::ledger::run); }
