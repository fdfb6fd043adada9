// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// REGMESE, the monthly ledger: start-up, the title screen with the main
// menu, and the three sub-menus.

#include <string_view>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// The program: start-up, then the title screen and its menus until the
// user leaves.
int run(Machine& machine);

// Start-up: function keys, the error screen armed, the chart read from
// "GEN.ASC" and the tables made. Ends the program when the file is empty.
void startUp(Ledger& ledger);

// Draws the title screen and runs the main menu until the user leaves the
// program (which ends it).
void showTitleScreen(Ledger& ledger);

// The sub-menus; each returns when the user chooses "0".
enum class SubMenu { Entry, MonthlyReports, Annual };
void runSubMenu(Ledger& ledger, SubMenu menu);

// Reads one menu key at row 23: prompt, echo, short pause. Returns the
// key's value (digits 0-9, every other key 0). With `blankAsksAgain` a
// blank is echoed and the prompt shown again (the main menu).
int askMenuKey(Ledger& ledger, bool blankAsksAgain);

// Before the program ends or a load replaces the month: with unsaved work
// in memory (holdsUnsavedWork) asks the question in light cyan at the
// cursor, one key; true when the month may be given up (nothing unsaved,
// or "S"/"s"). Leaving asks UnsavedMonthQuestion, a load
// UnsavedMonthLoadQuestion: each says what "S" does.
inline constexpr std::string_view UnsavedMonthQuestion = "Il mese in memoria non e' salvato: esco lo stesso (S/N) ? ";
inline constexpr std::string_view UnsavedMonthLoadQuestion =
    "Il mese in memoria non e' salvato: continuo lo stesso (S/N) ? ";
bool mayEnd(Ledger& ledger, std::string_view question = UnsavedMonthQuestion);

// Clears the screen to light grey on black with a black border and ends
// the program.
[[noreturn]] void endLedger(Ledger& ledger);

}  // namespace gestiva::ledger
