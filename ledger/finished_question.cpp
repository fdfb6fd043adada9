// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/finished_question.h"

#include "common/console.h"

namespace gestiva::ledger {

// Repeats the question with no limit on tries, so the caller's loop gets a definite yes or no; a
// count of zero or less adds no empty lines between tries.
bool askFinished(Machine& m, int emptyLinesBeforeAgain) {
    TextScreen& s = m.screen();
    for (;;) {
        s.foreground(colour::LightGrey);
        s.print("Hai finito (S/N) ? ");
        const MenuChoice key = readMenuChoice(m);
        if (key.ch == 'S' || key.ch == 's') return true;
        if (key.ch == 'N' || key.ch == 'n') return false;
        for (int i = 0; i < emptyLinesBeforeAgain; ++i) s.newline();
    }
}

}  // namespace gestiva::ledger
