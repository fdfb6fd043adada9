// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/editor_console.h"

#include "common/console.h"
#include "common/numbers.h"

namespace gestiva::charteditor {

// If the cursor stands in the middle of a line, the first newline only ends that line, so one
// empty line fewer shows. A count of zero or less prints nothing.
void emptyLines(Machine& machine, int count) {
    for (int i = 0; i < count; ++i) machine.screen().newline();
}

void showHeading(Machine& machine, std::string_view title) {
    TextScreen& screen = machine.screen();
    screen.clear();
    screen.newline();
    screen.printLine(title);
    emptyLines(machine, 2);
}

void showOperationEnd(Machine& machine) {
    emptyLines(machine, 2);
    machine.screen().printLine("Fine operazione");
    machine.screen().newline();
}

// Clears first so the message stands alone, and leaves the cursor on its line, since print adds no
// line end.
void showRefusal(Machine& machine, std::string_view message) {
    machine.screen().clear();
    machine.bell();
    machine.screen().print(message);
    machine.bell();
    busyPause(machine, 300);
}

Key waitAndEcho(Machine& machine) {
    Key key = machine.waitKey();
    // Control keys (Enter, Esc, Backspace) leave no mark; the line ends anyway.
    if (key.isChar() && key.ch >= 32) machine.screen().print(std::string(1, static_cast<char>(key.ch)));
    machine.screen().newline();
    return key;
}

// Only S or s means yes; any other key, Enter included, counts as no.
bool askOneKey(Machine& machine, std::string_view prompt) {
    machine.screen().print(prompt);
    Key key = waitAndEcho(machine);
    return key.isChar('S') || key.isChar('s');
}

std::string typedLine(Machine& machine) { return readTypedLine(machine, false); }

// Only an empty line yields `whenEmpty`; a typed "0" is converted like other text, so the two stay
// distinct.
float askNumber(Machine& machine, int place, std::string_view prompt, float whenEmpty) {
    float value = whenEmpty;
    machine.step(place, [&] {
        machine.screen().print(prompt);
        const std::string typed = typedLine(machine);
        value = typed.empty() ? whenEmpty : numberValue(typed);
    });
    return value;
}

// A key without a character gives 0, the same as the key '0', so callers needing the difference
// must test the key itself. '7' gives 7.
float keyValue(const Key& key) {
    if (!key.isChar()) return 0.0f;
    return numberValue(std::string(1, static_cast<char>(key.ch)));
}

// Unlike waitAndEcho, this neither echoes nor returns the key.
void keyWait(Machine& machine) {
    machine.screen().newline();
    machine.screen().printLine("*** Premi un tasto ***");
    busyPause(machine, 200);
    machine.waitKeyPress();
    busyPause(machine, 100);
}

// The match is exact: "Stop" or "stop " is ordinary text.
bool isStopWord(std::string_view typed) { return typed == "STOP" || typed == "stop"; }

}  // namespace gestiva::charteditor
