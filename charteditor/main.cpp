// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/program.h"
#include "platform/program_main.h"

namespace {
// Gives the shared platform main the program's name, its descriptive texts and the editor's run
// function, then returns that main's result as the exit status; the menu and dialogues all start
// from run.
constexpr gestiva::ProgramDescription description{
    "CONTIGEN",
    "Il piano dei conti: crea GEN.ASC dalle risposte, ne fa una copia corretta e\n"
    "ampliata, e mostra o stampa un piano dei conti.\n",
    "  GEN.ASC          il piano dei conti (scritto dalla creazione, letto)\n"
    "  GEN-COP.ASC      la copia corretta e ampliata (scritta; diventa il piano dei\n"
    "                   conti quando la si copia su GEN.ASC)\n",
};
}  // namespace

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::charteditor::run); }
