#pragma once
// The typed answers of the ledger's dialogues: the answer in bright white
// after a prompt in light grey.

#include <string>

#include "platform/machine.h"

namespace gestiva::ledger {

// Reads a line typed in bright white after the prompt already printed,
// then sets light grey again. With stayOnLine the cursor stays after the
// typed text (readTypedLine).
std::string readAnswer(Machine& m, bool stayOnLine = false);

}  // namespace gestiva::ledger
