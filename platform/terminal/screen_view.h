// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which rows of the 25-row text screen a terminal of fewer rows shows. On
// a terminal of 24 rows nothing the program shows is lost: the view is
// rows 1 to 24 while row 25 is empty, row 25 (the key-label line, say)
// takes the last terminal row while row 24 has nothing to show, and
// otherwise the view follows the cursor, rows 2 to 25 once it is below
// row 1 (scrolling output, a prompt on the bottom row).

#include <array>

namespace gestiva {

class TextScreen;

struct ScreenView {
    int rows = 25;                    // terminal rows used (24 or 25)
    std::array<int, 25> screenRow{};  // screenRow[i]: screen row shown on terminal row i + 1
    // The terminal row (from 1) that shows screen row `row`, 0 for none.
    int terminalRow(int row) const;
};

// The view of `screen` on a terminal of `terminalRows` rows (25 or more:
// all 25 rows; 24: as above).
ScreenView chooseView(const TextScreen& screen, int terminalRows);

}  // namespace gestiva
