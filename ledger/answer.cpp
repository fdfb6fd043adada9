#include "ledger/answer.h"

#include "common/console.h"

namespace gestiva::ledger {

std::string readAnswer(Machine& m, bool stayOnLine) {
    m.screen().foreground(colour::BrightWhite);
    std::string text = readTypedLine(m, stayOnLine);
    m.screen().foreground(colour::LightGrey);
    return text;
}

}  // namespace gestiva::ledger
