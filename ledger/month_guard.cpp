// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/month_guard.h"

#include "common/console.h"

namespace gestiva::ledger {

bool guardMonthInMemory(Ledger& ledger, std::string_view notice, WithoutMonth without) {
    if (monthInMemory(ledger)) return true;
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    if (without == WithoutMonth::StartOver) {
        s.newline();
        s.printLine(notice);
        s.newline();
        // Leaving by this throw means false comes back only after the key pause below, so a caller
        // that passes StartOver, as the save does, can ignore the result.
        throw StartOver{};
    }
    s.foreground(colour::LightCyan);
    s.printLine(notice);
    s.newline();
    s.foreground(colour::LightGrey);
    keyPause(m);
    return false;
}

}  // namespace gestiva::ledger
