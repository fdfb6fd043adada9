// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/screen_view.h"

#include "platform/screen.h"

namespace gestiva {

namespace {

// A row with nothing to show: every cell a blank, whatever its colours.
bool emptyRow(const TextScreen& screen, int row) {
    for (int column = 1; column <= screen.columns(); ++column) {
        const std::uint8_t c = screen.cell(row, column).ch;
        // Character codes 0 and 0xFF count as blank along with the space.
        if (c != ' ' && c != 0 && c != 0xFF) return false;
    }
    return true;
}

ScreenView rowsFrom(int first, int count) {
    ScreenView view;
    view.rows = count;
    for (int i = 0; i < count; ++i) view.screenRow[static_cast<std::size_t>(i)] = first + i;
    return view;
}

}  // namespace

int ScreenView::terminalRow(int row) const {
    for (int i = 0; i < rows; ++i)
        if (screenRow[static_cast<std::size_t>(i)] == row) return i + 1;
    return 0;
}

ScreenView chooseView(const TextScreen& screen, int terminalRows) {
    constexpr int Last = TextScreen::Rows;
    // Below 25 rows the result has 24 rows however small terminalRows is, so draw() rules out
    // shorter terminals with tooSmall() first.
    if (terminalRows >= Last) return rowsFrom(1, Last);
    const int cursor = screen.cursorRow();
    // A blank row is given up only if the cursor is elsewhere, or the cursor would vanish with it.
    if (cursor != Last && emptyRow(screen, Last)) return rowsFrom(1, Last - 1);
    if (cursor != Last - 1 && emptyRow(screen, Last - 1)) {
        ScreenView view = rowsFrom(1, Last - 1);
        // Index 23 is terminal row 24: it now shows screen row 25, and terminalRow(24) returns 0.
        view.screenRow[Last - 2] = Last;
        return view;
    }
    if (cursor == 1) return rowsFrom(1, Last - 1);
    return rowsFrom(2, Last - 1);
}

}  // namespace gestiva
