// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/launcher.h"
#include "platform/program_main.h"

namespace {
// Hands the launcher's run function to the shared program entry, together with the name and the
// help texts kept here; what that entry returns becomes the exit status of the process.
constexpr gestiva::ProgramDescription description{
    "AVVIO",
    "Il menu' di avvio: con i tasti F1-F4 avvia REGMESE, CONTIGEN, BANCA o SINTESI\n"
    "(che si trovano accanto ad AVVIO), con F5 programma la stampante, con F6 esce.\n"
    "Quando il programma avviato finisce si torna al menu'; se ha lasciato qualcosa\n"
    "da leggere sullo schermo, prima aspetta un tasto.\n",
    "  nessuno: i programmi avviati leggono e scrivono i loro\n",
};
}  // namespace

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, description, gestiva::launcher::run); }
