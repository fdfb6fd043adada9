// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/launcher.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "launcher/dialogue.h"
#include "launcher/printer_setup.h"

namespace gestiva::launcher {

namespace {

constexpr int LauncherColumns = 40;
constexpr int ProgramColumns = 80;
constexpr int FunctionKeys = 10;

void printLineAt(TextScreen& screen, int row, int column, std::string_view text) {
    screen.locate(row, column);
    screen.printLine(text);
}

void showTitleScreen(Machine& machine) {
    TextScreen& screen = machine.screen();
    screen.setColumns(LauncherColumns);
    machine.showKeyLabels(false);
    screen.clear();
    printLineAt(screen, 3, 14, "GESTIVA'");
    printLineAt(screen, 6, 12, "Contabilita' familiare");
    printLineAt(screen, 8, 7, "Entrate, uscite, banca e bilanci");
    printLineAt(screen, 11, 11, "Programmi per la casa");
    printLineAt(screen, 13, 12, "For MS-DOS system");
    printLineAt(screen, 15, 14, "Version 1.00");
    printLineAt(screen, 20, 2, std::string(37, '-'));
    printLineAt(screen, 22, 13, "PREMI UN TASTO");
    busyPause(machine, 100);
    machine.waitKeyPress();
}

// F1 to F6 type the menu's choices; F7 to F10 type nothing.
void setFunctionKeys(Machine& machine) {
    for (int n = 1; n <= FunctionKeys; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        machine.setFunctionKeyText(
            n, index < MenuEntries.size() ? std::string(MenuEntries[index].keyText) : std::string());
    }
    machine.showKeyLabels(true);
}

void drawMenu(TextScreen& screen) {
    screen.clear();
    printLineAt(screen, 3, 16, "MENU'");
    int row = 6;
    for (const MenuEntry& entry : MenuEntries) {
        printLineAt(screen, row, 3, entry.menuLine);
        row += 2;
    }
    screen.locate(21, 14);
    screen.print("SCEGLI>");
}

// Exactly eight characters, not shown while they are typed. A function key
// arrives as the characters of its text, so one press of F1 to F6 makes a
// whole choice; a key that is no character (an arrow) adds nothing.
std::string readChoiceText(Machine& machine) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(ChoiceLength)) {
        const Key key = machine.waitKey();
        if (key.isChar()) text.push_back(static_cast<char>(key.ch));
    }
    return text;
}

std::optional<std::size_t> matchChoice(std::string_view text) {
    for (std::size_t i = 0; i < MenuEntries.size(); ++i)
        if (text == MenuEntries[i].keyText) return i;
    return std::nullopt;
}

// Draws the menu and reads choices until one matches a key's text exactly
// (upper case, trailing blanks and all). A choice with Enter among its
// characters, or one that matches nothing, draws the menu again.
std::size_t chooseFromMenu(Machine& machine) {
    TextScreen& screen = machine.screen();
    for (;;) {
        drawMenu(screen);
        const std::string text = readChoiceText(machine);
        screen.printLine(text);
        if (text.find(static_cast<char>(ch::Enter)) != std::string::npos) continue;
        if (const auto choice = matchChoice(text)) return *choice;
    }
}

// Every program begins in 80 columns with a clean bottom row; when it ends
// the menu comes back with its key-label line.
void startProgram(Machine& machine, std::string_view program) {
    machine.showKeyLabels(false);
    machine.screen().setColumns(ProgramColumns);
    machine.runProgram(program);
    machine.showKeyLabels(true);
}

int runMenu(Machine& machine, const PrinterSequences& sequences) {
    TextScreen& screen = machine.screen();
    for (;;) {
        screen.setColumns(LauncherColumns);
        machine.refreshKeyLabels();
        const std::size_t choice = chooseFromMenu(machine);
        if (!MenuEntries[choice].program.empty()) {
            startProgram(machine, MenuEntries[choice].program);
            continue;
        }
        if (choice == PrinterChoice) {
            screen.setColumns(ProgramColumns);
            machine.refreshKeyLabels();
            runPrinterSetup(machine, sequences);
            continue;
        }
        // The last choice leaves the launcher.
        machine.showKeyLabels(false);
        screen.clear();
        screen.setColumns(ProgramColumns);
        return 0;
    }
}

void showPrinterNotConnected(Machine& machine) {
    TextScreen& screen = machine.screen();
    screen.clear();
    screen.newline();
    screen.printLine("La stampante non e' collegata");
    screen.newline();
    screen.print("PREMI UN TASTO PER RINCOMINCIARE ");
    echoKey(machine);
}

}  // namespace

int run(Machine& machine) {
    // A printer that fails during the set-up starts everything again, the
    // control sequences included; every other failure ends the launcher
    // with the final report.
    for (;;) {
        try {
            const PrinterSequences sequences = buildPrinterSequences();
            showTitleScreen(machine);
            setFunctionKeys(machine);
            return runMenu(machine, sequences);
        } catch (const PrinterNotConnected&) {
            showPrinterNotConnected(machine);
        }
    }
}

}  // namespace gestiva::launcher
