// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/answer.h"

#include "common/console.h"

namespace gestiva::ledger {

// Both functions wrap readTypedLine in colour changes and put light grey back before returning, so
// the caller's next text is not printed in the answer's colours.
std::string readAnswer(Machine& m, bool stayOnLine) {
    m.screen().foreground(colour::BrightWhite);
    std::string text = readTypedLine(m, stayOnLine);
    m.screen().foreground(colour::LightGrey);
    return text;
}

std::string askOperationField(Machine& m, std::string_view prompt) {
    TextScreen& s = m.screen();
    s.color(colour::LightGrey, colour::Blue);
    s.print(prompt);
    s.color(colour::Black, colour::LightGrey);
    std::string text = readTypedLine(m, true);
    // Colours go back before the newline, as the cursor is still on the typed row.
    s.color(colour::LightGrey, colour::Blue);
    s.newline();
    return text;
}

}  // namespace gestiva::ledger
