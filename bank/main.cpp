// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/program.h"
#include "platform/program_main.h"

namespace {
// Starts the bank program: main hands the name and help texts below to runProgramMain, together
// with the function that does the work, and returns its result as the exit code.
constexpr gestiva::ProgramDescription description{
    "BANCA",
    "Il conto corrente bancario: i movimenti di un conto per un anno, con dare, avere\n"
    "e valute; calcola gli interessi con il metodo scalare e la ritenuta fiscale, e\n"
    "mostra e stampa l'estratto conto.\n",
    "  CnnnAAAA.ASC     un file per conto e anno, per esempio C0012026.ASC (letto e\n"
    "                   scritto)\n",
};
}  // namespace

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::bank::run); }
