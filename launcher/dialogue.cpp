// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/dialogue.h"

#include <string>

namespace gestiva::launcher {

void emptyLines(TextScreen& screen, int count) {
    for (int i = 0; i < count; ++i) screen.newline();
}

std::uint8_t echoKey(Machine& machine) {
    const Key key = machine.waitKey();
    const std::uint8_t character = key.isChar() ? key.ch : std::uint8_t{0};
    // Control characters (Enter, Esc) are taken but not shown.
    if (character >= 32) machine.screen().print(std::string(1, static_cast<char>(character)));
    machine.screen().newline();
    return character;
}

}  // namespace gestiva::launcher
