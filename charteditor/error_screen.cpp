// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/error_screen.h"

#include <string>

#include "common/numbers.h"
#include "platform/failure_text.h"

namespace gestiva::charteditor {

namespace {

// What F1, F2 and F3 type once the error screen has been shown.
constexpr char RetryChar = '!';
constexpr char MenuChar = '@';
constexpr char EndChar = '#';

std::string failureLine(const RunError& error, int place) {
    return "Errore n." + plainNumber(static_cast<float>(error.number())) + " alla linea n." +
           plainNumber(static_cast<float>(place));
}

}  // namespace

void armErrorScreen(Machine& machine) {
    machine.setErrorHandler(
        [&machine](const RunError& error, int place) { return showErrorScreen(machine, error, place); });
}

ErrorAnswer showErrorScreen(Machine& machine, const RunError& error, int place) {
    TextScreen& screen = machine.screen();
    // Shown where the failing dialogue left the cursor: the screen is kept.
    // A line the failure cut short (a printer line fails before the
    // screen's line end) is ended first, so the banner is a row of its own.
    if (screen.cursorColumn() != 1) screen.newline();
    screen.printLine(std::string(79, '*'));
    screen.printLine(failureLine(error, place));
    for (const std::string& line : failureLines(error, screen.columns())) screen.printLine(line);
    screen.newline();
    screen.printLine("Immetti [F1] ripete  [F2] a menu'  [F3] stop");
    machine.setFunctionKeyText(1, std::string(1, RetryChar));
    machine.setFunctionKeyText(2, std::string(1, MenuChar));
    machine.setFunctionKeyText(3, std::string(1, EndChar));
    for (;;) {
        screen.print(">");
        const Key key = machine.waitKey();
        if (key.isChar(RetryChar)) return ErrorAnswer::Retry;
        if (key.isChar(MenuChar)) return ErrorAnswer::Menu;
        if (key.isChar(EndChar)) {
            screen.newline();
            screen.newline();
            screen.printLine("CONTIGEN interrotto: " + failureLine(error, place));
            machine.endProgram(1);
        }
        // Any other key: the prompt is asked again one row higher.
        screen.print(std::string(1, static_cast<char>(ch::CursorUp)));
    }
}

}  // namespace gestiva::charteditor
