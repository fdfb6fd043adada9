// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of "GEN.ASC" from the user's answers: the two limits, then up
// to A income names and up to A expense names.
//
// The new chart is written beside the old one and takes its place only when
// the writer is closed, so a failure abandoned on the error screen, or a
// program stopped half-way, leaves the previous "GEN.ASC" whole.

#include <memory>
#include <string>

#include "charteditor/editor_console.h"
#include "charteditor/functions.h"
#include "charteditor/places.h"
#include "common/chart.h"
#include "common/console.h"
#include "common/numbers.h"

namespace gestiva::charteditor {

namespace {

const std::string BoxTop = "\xDA" + std::string(18, '\xC4') + "\xBF";

// Asks for at most `limit` names, each under a box top; an empty name ends
// the list.
void askNames(Machine& machine, ChartWriter& writer, long long limit, int writePlace) {
    TextScreen& screen = machine.screen();
    for (long long k = 1; k <= limit; ++k) {
        screen.locate(screen.cursorRow(), 14);
        screen.printLine(BoxTop);
        screen.print("Nome (" + formatPicture("##", static_cast<float>(k)) + ") => ");
        const std::string name = typedLine(machine);
        if (name.empty()) return;
        machine.step(writePlace, [&] { writer.writeName(name); });
    }
}

// One pass of the generation, from the title to the closed file.
void generateOnce(Machine& machine) {
    TextScreen& screen = machine.screen();
    showHeading(machine, "GENERAZIONE FILE GEN.ASC");

    std::unique_ptr<ChartWriter> writer;
    machine.step(place::GenerationCreate, [&] { writer = std::make_unique<ChartWriter>(machine, ChartFileName); });

    const float maxOperations =
        askNumber(machine, place::GenerationMaxOperations, "Max operazioni per mese => ? ", 0.0f);
    screen.newline();
    const float accountCount = askNumber(machine, place::GenerationAccountCount, "Numero max di conti => ? ", 0.0f);
    machine.step(place::GenerationHead,
                 [&] { writer->writeHead(ChartLayout::Generation, maxOperations, accountCount, 0.0f); });
    const long long limit = roundWhole(accountCount);

    emptyLines(machine, 2);
    screen.printLine("Nomi spese:");
    screen.newline();
    screen.printLine("ENTRATE:");
    askNames(machine, *writer, limit, place::GenerationIncomeName);

    screen.newline();
    screen.printLine("USCITE:");
    machine.step(place::GenerationSeparator, [&] { writer->writeSeparator(); });
    askNames(machine, *writer, limit, place::GenerationExpenseName);

    machine.step(place::GenerationClose, [&] { writer->close(); });
}

}  // namespace

void generateChart(Machine& machine) {
    do {
        generateOnce(machine);
        emptyLines(machine, 2);
    } while (askOneKey(machine, "Vuoi rifarla (S/N) ? "));
    showOperationEnd(machine);
}

}  // namespace gestiva::charteditor
