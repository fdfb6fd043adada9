/*
 * Turns a failed step into two printed lines and the end of the program.
 */
#include "summary/final_report.h"

#include "common/numbers.h"

namespace gestiva {

void armFinalReport(Machine& machine) {
    // The machine is captured by reference, so it must outlive the handler.
    machine.setErrorHandler([&machine](const RunError& error, int place) -> ErrorAnswer {
        TextScreen& screen = machine.screen();
        screen.newline();
        screen.printLine("Errore n." + plainNumber(error.number()) + " alla linea" + plainNumber(place));
        screen.printLine("Il programma termina.");
        screen.newline();
        machine.endProgram(1);
    });
}

}  // namespace gestiva
