// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AVVIO: the program the user starts first. A title screen in 40 columns,
// then a menu on the function keys F1 to F6 that starts one of the other
// programs of the suite (the menu comes back when it ends), programs the
// printer, or leaves.

#include <array>
#include <string_view>

#include "platform/machine.h"

namespace gestiva::launcher {

// One choice of the menu: the text its function key types (always eight
// characters, the choice is compared with it exactly), its menu line, and
// the program it starts (empty for the printer set-up and the exit).
struct MenuEntry {
    std::string_view keyText;
    std::string_view menuLine;
    std::string_view program;
};

inline constexpr int ChoiceLength = 8;

inline constexpr std::array<MenuEntry, 6> MenuEntries{{
    {"REG.MESE", "<F1> PRINCIPALE", "REGMESE.EXE"},
    {"CONT.GEN", "<F2> GESTIONE FILE AUTOCARICATO", "CONTIGEN.EXE"},
    {"C/C     ", "<F3> GESTIONE C/C", "BANCA.EXE"},
    {"FINE-ANN", "<F4> CALCOLI RIASSUNTIVI FINE ANNO", "SINTESI.EXE"},
    {"STAMPANT", "<F5> PROGRAMMAZIONE STAMPANTE", ""},
    {"ESCE    ", "<F6> ESCE", ""},
}};

// Index of the printer set-up in MenuEntries; the last choice leaves.
inline constexpr std::size_t PrinterChoice = 4;

// Runs the launcher. Ends by the exit choice or, when a program cannot be
// started, with the RunError 53 escaping to the final report.
int run(Machine& machine);

}  // namespace gestiva::launcher
