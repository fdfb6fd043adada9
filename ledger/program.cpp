// SPDX-License-Identifier: GPL-3.0-or-later
// REGMESE: start-up, the title screen and its main menu, and the end of
// the program.

#include "ledger/program.h"

#include <string>

#include "common/chart.h"
#include "common/console.h"
#include "common/numbers.h"
#include "ledger/error_screen.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

// "GEN.ASC" without any data: the program says so and ends at once, over
// whatever the screen shows.
[[noreturn]] void endOnEmptyChart(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    s.newline();
    s.newline();
    s.locate(s.cursorRow(), 10);
    s.printLine("Il file e' danneggiato");
    s.newline();
    ledger.machine.endProgram(0);
}

void drawTitleScreen(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.clear();
    s.color(s.currentForeground(), colour::Blue);
    s.setBorder(colour::Blue);
    // This second clear runs with blue already set as the background; the first one ran with the
    // colours the previous screen left.
    s.clear();

    s.locate(2, 28);
    s.color(colour::Yellow, colour::Magenta);
    s.print("G E S T I V A'");
    s.locate(4, 30);
    s.color(colour::LightRed, colour::Blue);
    s.print("Gestione familiare delle entrate e delle uscite");
    s.locate(6, 30);
    s.foreground(colour::LightGreen);
    s.print("Versione 1.00");

    // The box spans columns 25 to 53: a corner at 25, 22 dashes in 26 to 47, the divider at 48, 4
    // dashes in 49 to 52 and the last corner at 53. The vertical bars below use the same columns,
    // so a new width has to be changed in both places.
    const std::string line22(22, '\xC4');
    const std::string line4(4, '\xC4');
    s.locate(8, 25);
    s.foreground(colour::LightGrey);
    s.print("\xDA" + line22 + "\xC2" + line4 + "\xBF");
    s.locate(9, 25);
    s.print("\xB3");
    s.locate(9, 26);
    s.print("Max operaz. per mese   ");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(ledger.chart.maxOperations));
    s.foreground(colour::LightGrey);
    // The label is 23 characters from column 26, so its last blank falls on column 48. The divider
    // therefore has to be printed after it.
    s.locate(9, 48);
    s.print("\xB3");
    s.locate(10, 25);
    s.print("\xC0" + line22 + "\xC1" + line4 + "\xD9");
    s.locate(9, 53);
    s.print("\xB3");

    s.locate(12, 36);
    s.foreground(colour::BrightWhite);
    s.print("MENU'");
    const char* keys[] = {"1 ", "2 ", "3 ", "0 "};
    const char* items[] = {"-  MENU' IMMISSIONI", "-  MENU' STAMPE MENSILI / CALCOLI", "-  MENU' STAMPE ANNUALI",
                           "-  ESCE"};
    // The items stand on rows 15, 17, 19 and 21, which keeps them clear of the prompt that
    // askMenuKey writes on row 23.
    for (int i = 0; i < 4; ++i) {
        s.locate(15 + 2 * i, 27);
        s.foreground(colour::BrightWhite);
        s.print(keys[i]);
        s.foreground(colour::LightGrey);
        s.printLine(items[i]);
    }
    // A month in memory: a star in the box's right cell.
    if (!ledger.month.fileName.empty()) {
        s.locate(9, 52);
        s.foreground(colour::BrightWhite);
        s.print("*");
    }
}

}  // namespace

bool mayEnd(Ledger& ledger, std::string_view question) {
    if (!holdsUnsavedWork(ledger)) return true;
    // Keys typed ahead are dropped first, so that none of them answers a question the user has not
    // yet seen.
    ledger.machine.forgetPendingKeys();
    TextScreen& s = ledger.machine.screen();
    const int fg = s.currentForeground();
    s.foreground(colour::LightCyan);
    const bool yes = askYesNo(ledger.machine, question);
    s.foreground(fg);
    return yes;
}

namespace {

// "N" to the question at the main menu: its two rows are blanked and the
// menu key is asked again.
bool mayEndFromMainMenu(Ledger& ledger) {
    // Row 23 is not blanked below, because askMenuKey writes its prompt there again.
    if (mayEnd(ledger)) return true;
    TextScreen& s = ledger.machine.screen();
    for (int row = 24; row <= TextScreen::Rows; ++row) {
        s.locate(row, 1);
        s.print(std::string(static_cast<std::size_t>(s.columns()), ' '));
    }
    return false;
}

}  // namespace

[[noreturn]] void endLedger(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.clear();
    s.color(colour::LightGrey, colour::Black);
    s.setBorder(colour::Black);
    ledger.machine.endProgram(0);
}

// This runs again after a StartOver, with the same Ledger object, so state that must begin afresh
// is reset here.
void startUp(Ledger& ledger) {
    Machine& m = ledger.machine;
    m.setFunctionKeyText(1, "PAUSE");
    m.setFunctionKeyText(2, "IN");
    m.setFunctionKeyText(3, "MENU'");
    m.showKeyLabels(false);

    ledger.deviceAsked = false;
    m.screen().setCursorVisible(false);
    // Armed before the two steps below, so that a failure in reading the chart already finds the
    // error screen in place.
    armErrorScreen(ledger);

    // Declared outside the steps because the first one fills it and the second one uses it.
    ChartOfAccounts chart;
    m.step(place::ReadChartFile, [&] {
        // The empty file is tested before readChart; endOnEmptyChart does not return, so readChart
        // is not reached in that case.
        if (chartHoldsNoData(m, ChartFileName)) endOnEmptyChart(ledger);
        chart = readChart(m, ChartFileName);
    });
    m.step(place::MakeTables, [&] { makeTables(ledger, chart); });
}

void showTitleScreen(Ledger& ledger) {
    for (;;) {
        drawTitleScreen(ledger);
        int choice = 0;
        // Keys 4 to 9 are refused without redrawing the screen. Every key without a digit value
        // also counts as 0, so Enter or a letter asks to leave just as "0" does; only the blank is
        // asked again inside askMenuKey.
        do {
            choice = askMenuKey(ledger, true);
        } while (choice > 3 || (choice == 0 && !mayEndFromMainMenu(ledger)));
        switch (choice) {
            case 1: runSubMenu(ledger, SubMenu::Entry); break;
            case 2: runSubMenu(ledger, SubMenu::MonthlyReports); break;
            case 3: runSubMenu(ledger, SubMenu::Annual); break;
            // Only 0 gets here, and only after mayEndFromMainMenu has agreed.
            default: endLedger(ledger);
        }
    }
}

// The loop has no exit of its own: the program ends through endProgram, called from within the
// start-up or the title screen.
int run(Machine& machine) {
    Ledger ledger(machine);
    bool startingUp = true;
    for (;;) {
        try {
            if (startingUp) {
                // Cleared before the call, so that a BackToMenu thrown after the tables are made
                // leads to the title screen and not to a second start-up.
                startingUp = false;
                startUp(ledger);
            }
            machine.functionStep(place::TitleScreen, [&] { showTitleScreen(ledger); });
        } catch (const StartOver&) {
            startingUp = true;
        } catch (const BackToMenu&) {
            // Back to the title screen; before any chart was read there is
            // nothing to show, so the start-up is tried again instead.
            if (!ledger.tablesMade) startingUp = true;
        }
    }
}

}  // namespace gestiva::ledger
