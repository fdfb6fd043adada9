// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small screen conventions of the editor, on top of the shared console
// ones: the editor sets no colours, echoes one-key answers as they are and
// waits for a key with its own "*** Premi un tasto ***" line.

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace gestiva::charteditor {

// Prints `count` empty lines: each one ends the current line.
void emptyLines(Machine& machine, int count);

// The heading of a function: the screen cleared, an empty line, the title
// on its own line and two empty lines.
void showHeading(Machine& machine, std::string_view title);

// The end of the generation and of the update: two empty lines, "Fine
// operazione" and an empty line.
void showOperationEnd(Machine& machine);

// A refusal: the screen cleared, the bell, the message, the bell again and
// a busy pause of 300; the message stays on the screen.
void showRefusal(Machine& machine, std::string_view message);

// Waits for one key, prints its character and ends the line.
Key waitAndEcho(Machine& machine);

// A one-key question: prints the prompt, waits for a key, echoes it and
// ends the line. Yes is "S" or "s"; every other key is no.
bool askOneKey(Machine& machine, std::string_view prompt);

// A typed line read with the shared convention, ending its line on Enter.
std::string typedLine(Machine& machine);

// Prints `prompt` and reads a typed line: its numeric value, or `whenEmpty`
// for an empty line. Run as the step `place`, so that a number too large
// to hold shows the error screen and F1 asks again.
float askNumber(Machine& machine, int place, std::string_view prompt, float whenEmpty);

// The numeric value of a key's character (0 for a key without one).
float keyValue(const Key& key);

// The key wait: "*** Premi un tasto ***", a key taken and thrown away.
void keyWait(Machine& machine);

// True when the typed text asks to end a list early.
bool isStopWord(std::string_view typed);

}  // namespace gestiva::charteditor
