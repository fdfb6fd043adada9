// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces of the launcher's dialogues. The launcher sets no colours:
// everything appears in the screen's current colours.

#include <cstdint>

#include "platform/machine.h"

namespace gestiva::launcher {

void emptyLines(TextScreen& screen, int count);

// Waits for one key, prints its character (not a control character) and
// ends the line; returns the character (0 for a key that is no character).
std::uint8_t echoKey(Machine& machine);

}  // namespace gestiva::launcher
