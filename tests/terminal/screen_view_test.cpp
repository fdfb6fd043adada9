// SPDX-License-Identifier: GPL-3.0-or-later
// The 25-row screen on a terminal of 24 rows: which screen row each
// terminal row shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/screen_view.h"

namespace gestiva {
namespace {

// The screen rows a view shows, in order.
std::vector<int> shown(const ScreenView& view) {
    return std::vector<int>(view.screenRow.begin(), view.screenRow.begin() + view.rows);
}
std::vector<int> rows(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

TEST(ScreenView, TwentyFourRowsShowWhatTheProgramShows) {
    struct Case {
        std::string name;
        std::vector<int> textRows;  // rows that hold text
        int cursorRow;
        std::vector<int> expected;
    };
    std::vector<int> labelsBelow = rows(1, 23);
    labelsBelow.push_back(25);
    const Case cases[] = {
        // Row 25 empty: rows 1 to 24 (a menu, the title screen).
        {"menu", {2, 15, 23}, 24, rows(1, 24)},
        // The key-label line on row 25 while row 24 is empty: it takes the
        // last terminal row.
        {"labels", {3, 21, 25}, 21, labelsBelow},
        // Scrolling output down to the bottom row: the view follows it.
        {"scrolling", rows(1, 25), 25, rows(2, 25)},
        // The cursor on the empty bottom row (a prompt after the text
        // scrolled): shown too.
        {"prompt at the bottom", rows(1, 24), 25, rows(2, 25)},
        // Rows 24 and 25 in use, the cursor at the top: the top is shown.
        {"cursor at the top", {1, 24, 25}, 1, rows(1, 24)},
        // The cursor on an empty row 24 with row 25 in use: rows 2 to 25.
        {"typing on row 24", {1, 25}, 24, rows(2, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScreen screen;
        for (int r : c.textRows) {
            screen.locate(r, 1);
            screen.print("x");
        }
        screen.locate(c.cursorRow, 1);
        const ScreenView view = chooseView(screen, 24);
        EXPECT_EQ(view.rows, 24);
        EXPECT_EQ(shown(view), c.expected);
        // The cursor is always on a terminal row.
        EXPECT_NE(view.terminalRow(c.cursorRow), 0);
    }
}

TEST(ScreenView, BlankRowsInColourAreEmptyAndLargerTerminalsShowAll) {
    TextScreen screen;
    screen.color(7, 1);
    screen.clear();  // blue blanks everywhere
    screen.locate(25, 1);
    screen.print("x");
    screen.locate(3, 1);
    const ScreenView view = chooseView(screen, 24);
    EXPECT_EQ(view.screenRow[23], 25);
    EXPECT_EQ(view.terminalRow(24), 0);

    for (int terminalRows : {25, 30, 50}) {
        const ScreenView all = chooseView(screen, terminalRows);
        EXPECT_EQ(shown(all), rows(1, 25)) << terminalRows;
    }
}

}  // namespace
}  // namespace gestiva
