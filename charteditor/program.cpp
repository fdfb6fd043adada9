// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/program.h"

#include <string>

#include "charteditor/editor_console.h"
#include "charteditor/error_screen.h"
#include "charteditor/functions.h"
#include "charteditor/places.h"
#include "common/console.h"

namespace gestiva::charteditor {

namespace {

enum class Choice { Generate = 1, Update = 2, View = 3, Leave = 4 };

void showMenu(Machine& machine) {
    TextScreen& screen = machine.screen();
    screen.clear();
    screen.printLine("Procedura GENERAZIONE FILE AUTOCARICATO");
    screen.locate(2, 1);
    screen.printLine(std::string(54, '-'));
    screen.locate(6, 13);
    screen.printLine("M E N U '");
    screen.locate(9, 6);
    screen.printLine("1 - Generazione file autocaricato");
    screen.locate(11, 6);
    screen.printLine("2 - Aggiornamento/Aggiunta/Correzione");
    screen.locate(13, 6);
    screen.printLine("3 - Visualizzazione/stampa conti");
    screen.locate(15, 6);
    screen.printLine("4 - E S C O");
}

// Shows the menu until a key from 1 to 4 is pressed.
Choice askChoice(Machine& machine) {
    TextScreen& screen = machine.screen();
    for (;;) {
        showMenu(machine);
        screen.locate(20, 8);
        screen.print("SCEGLI > ");
        busyPause(machine, 100);
        const float value = keyValue(waitAndEcho(machine));
        if (value >= 1.0f && value <= 4.0f) return static_cast<Choice>(static_cast<int>(value));
        showRefusal(machine, "Errore di immissione....");
    }
}

void runFunction(Machine& machine, Choice choice) {
    // The functions run their own steps under the error screen; this outer
    // step only catches what no inner step did, and F1 then starts the
    // function over.
    machine.functionStep(place::MenuFunction, [&] {
        switch (choice) {
            case Choice::Generate: generateChart(machine); break;
            case Choice::Update: updateChart(machine); break;
            case Choice::View: viewChart(machine); break;
            case Choice::Leave: break;
        }
    });
}

}  // namespace

int run(Machine& machine) {
    machine.screen().setColumns(80);
    machine.showKeyLabels(false);
    armErrorScreen(machine);
    for (;;) {
        const Choice choice = askChoice(machine);
        if (choice == Choice::Leave) {
            machine.screen().clear();
            return 0;
        }
        try {
            runFunction(machine, choice);
            emptyLines(machine, 2);
        } catch (const BackToMenu&) {
            // F2 on the error screen: the function is abandoned; its files
            // are closed as their owners go out of scope.
        }
    }
}

}  // namespace gestiva::charteditor
