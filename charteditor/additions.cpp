// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/additions.h"

#include <string>

#include "charteditor/editor_console.h"
#include "charteditor/places.h"
#include "common/numbers.h"

namespace gestiva::charteditor {

void offerAdditions(Machine& machine, ChartWriter& copy, ListKind list, long long held, long long limit) {
    TextScreen& screen = machine.screen();
    // The question comes back after every pass until the user answers "N";
    // a list already holding `limit` names takes no more names in a pass
    // (the programs that read the chart would drop them).
    for (;;) {
        screen.newline();
        screen.print("Vuoi aggiungere dei valori alle ");
        screen.print(list == ListKind::Incomes ? "entrate " : "uscite ");
        screen.print(" (S/N) ? ");
        const Key answer = waitAndEcho(machine);
        if (answer.isChar('N') || answer.isChar('n')) return;
        while (held < limit) {
            screen.print("Nome (" + plainNumber(held + 1) + ") => ");
            const std::string name = typedLine(machine);
            if (name.empty()) break;
            machine.step(place::AdditionName, [&] { copy.writeName(name); });
            ++held;
        }
        emptyLines(machine, 2);
    }
}

}  // namespace gestiva::charteditor
