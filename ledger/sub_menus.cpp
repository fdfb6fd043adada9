// SPDX-License-Identifier: GPL-3.0-or-later
// The three sub-menus of the ledger and the one-key menu choice they share
// with the main menu.

#include <array>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "ledger/functions.h"
#include "ledger/places.h"
#include "ledger/program.h"

namespace gestiva::ledger {

namespace {

// A function of a sub-menu and the place it runs at.
struct MenuFunction {
    // Stays null in the table entries past a menu's lastKey; runItem checks the key before it
    // calls through this pointer.
    void (*run)(Ledger&) = nullptr;
    int place = 0;
};

// Labels and functions are matched by position only: key n uses items[n - 1] and functions[n - 1],
// and the label of key 0 is items[lastKey]. Moving an entry in one array means moving it in the
// other. The arrays hold at most six functions, and one label more for the way back.
struct MenuLayout {
    std::string_view title;
    int column;
    int lastKey;
    std::array<std::string_view, 7> items;  // keys 1..lastKey, then 0
    std::array<MenuFunction, 6> functions;  // keys 1..lastKey
};

// The place beside each function is the one its failures are reported at, so the two have to be
// changed together.
constexpr MenuLayout EntryMenu{
    "SOTTO-MENU' IMMISSIONI",
    18,
    6,
    {"-  IMMISSIONI OPERAZIONI MENSILI", "-  CONTINUA IMMISSIONE GIA' COMINCIATA",
     "-  CORREZIONE DATI SINGOLA OPERAZIONE MENSILE", "-  VISUALIZZA/STAMPA OPERAZIONI MENSILI",
     "-  SALVA OPERAZIONI MENSILI", "-  CARICA OPERAZIONI MENSILI", "-  TORNA AL MENU' PRINCIPALE"},
    {{{enterNewMonth, place::EnterNewMonth},
      {appendToMonth, place::AppendToMonth},
      {correctOperations, place::CorrectOperations},
      {listMonth, place::ListMonth},
      {saveMonthFile, place::SaveMonthFile},
      {loadMonthFile, place::LoadMonthFile}}}};

// Keys 2, 3 and 6 run the same functions at the same places as keys 5, 6 and 4 of the entry menu,
// so a change to one of those functions shows in both menus.
constexpr MenuLayout MonthlyMenu{
    "SOTTO-MENU' STAMPE MENSILI/CALCOLI",
    9,
    6,
    {"-  CALCOLA BILANCIO", "-  SALVA OPERAZIONI MESE E RISULTATI DEL CALCOLO DEL BILANCIO",
     "-  CARICA OPERAZIONI MESE E RISULTATI DEL CALCOLO DEL BILANCIO", "-  STAMPA BILANCIO",
     "-  STAMPA OGNI SINGOLA OPER. MENSILE RIFERITA A CERTO CONTO", "-  STAMPA OPERAZIONI MENSILI IMMESSE",
     "-  TORNA AL MENU' PRINCIPALE"},
    {{{calculateBalance, place::CalculateBalance},
      {saveMonthFile, place::SaveMonthFile},
      {loadMonthFile, place::LoadMonthFile},
      {printBalance, place::PrintBalance},
      {listMonthByAccount, place::ListMonthByAccount},
      {listMonth, place::ListMonth}}}};

// With lastKey 4 the way back is items[4]. The last two labels only fill the array, and the two
// functions not given here are null; neither is reached.
constexpr MenuLayout AnnualMenu{"SOTTO-MENU' STAMPE ANNUALI",
                                7,
                                4,
                                {"-  VISUALIZZAZIONE CONTI", "-  STAMPA RIASSUNTO ANNUALE",
                                 "-  STAMPA OGNI SINGOLA OPERAZIONE MENSILE RIFERITA A CERTO CONTO",
                                 "-  STAMPA SALDI FINALI FINE OGNI MESE", "-  TORNA AL MENU' PRINCIPALE", "", ""},
                                {{{showAccountsFromMenu, place::AccountListFromMenu},
                                  {printAnnualSummary, place::AnnualSummary},
                                  {listYearByAccount, place::ListYearByAccount},
                                  {showMonthEndBalances, place::MonthEndBalances}}}};

// The layouts have static storage, so the reference stays valid for as long as a sub-menu runs.
const MenuLayout& layoutOf(SubMenu menu) {
    switch (menu) {
        case SubMenu::Entry: return EntryMenu;
        case SubMenu::MonthlyReports: return MonthlyMenu;
        case SubMenu::Annual: break;
    }
    return AnnualMenu;
}

void drawSubMenu(TextScreen& s, const MenuLayout& layout) {
    s.clear();
    s.locate(2, 28);
    s.foreground(colour::BrightWhite);
    s.printLine(layout.title);
    for (int i = 0; i <= layout.lastKey; ++i) {
        // The last line drawn is key 0. With lastKey 4, i = 0 to 3 gives keys 1 to 4 on rows 6 to
        // 12, and i = 4 gives key 0 on row 14.
        const int key = (i < layout.lastKey) ? i + 1 : 0;
        s.locate(6 + 2 * i, layout.column);
        s.foreground(colour::BrightWhite);
        s.print(std::string(1, static_cast<char>('0' + key)) + " ");
        s.foreground(colour::LightGrey);
        s.printLine(layout.items[static_cast<std::size_t>(i)]);
    }
}

// Runs the function of key `choice` under the error screen: a failure that
// no inner step of the function catches is reported at the function's own
// place, and F1 runs the function again.
void runItem(Ledger& ledger, const MenuLayout& layout, int choice) {
    // Keeps the index below within the filled part of the table; key 0 has no function.
    if (choice < 1 || choice > layout.lastKey) return;
    const MenuFunction& function = layout.functions[static_cast<std::size_t>(choice - 1)];
    ledger.machine.functionStep(function.place, [&] { function.run(ledger); });
}

}  // namespace

int askMenuKey(Ledger& ledger, bool blankAsksAgain) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    for (;;) {
        s.locate(23, 35);
        s.foreground(colour::LightGrey);
        s.print("SCEGLI>");
        const MenuChoice choice = readMenuChoice(m);
        // The jump back comes before the pause, so the prompt is rewritten at once over the same
        // cells.
        if (blankAsksAgain && choice.key.isChar(' ')) continue;
        s.foreground(colour::LightGrey);
        m.busyPause(300);
        // Letters, Enter, Esc and a function key's first character have
        // the value 0.
        return static_cast<int>(roundWhole(choice.value));
    }
}

// Returns to showTitleScreen, which then draws the title screen anew. The sub-menu itself is
// redrawn after each function, since the function may have used the whole screen.
void runSubMenu(Ledger& ledger, SubMenu menu) {
    const MenuLayout& layout = layoutOf(menu);
    for (;;) {
        drawSubMenu(ledger.machine.screen(), layout);
        int choice = 0;
        // A digit above lastKey is asked again without a redraw: 5 to 9 in the annual menu, 7 to 9
        // in the other two. Blanks are not asked again here, so a blank, like Enter or a letter,
        // has the value 0 and goes back to the main menu.
        do {
            choice = askMenuKey(ledger, false);
        } while (choice > layout.lastKey);
        if (choice == 0) return;
        runItem(ledger, layout, choice);
        ledger.machine.busyPause(600);
    }
}

}  // namespace gestiva::ledger
