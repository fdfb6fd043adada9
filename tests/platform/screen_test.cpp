// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace gestiva {
namespace {

// Checks TextScreen, a grid of 25 rows by 80 or 40 columns counted from 1, and the conversion
// between code page 437 and Unicode. The tests place the cursor, print, and read the grid back:
// rowText gives a row at its full width, rowUtf8 drops the blanks at its end, and cell shows one
// character with its colours. The cursor and the current colours carry over from one call to the
// next, so the order of the calls in each test counts.
TEST(TextScreen, PrintWrapsPastLastColumnAndScrollsBelowLastRow) {
    TextScreen s;
    s.locate(1, 78);
    s.print("abcde");
    EXPECT_EQ(s.rowText(1).substr(77), "abc");
    EXPECT_EQ(s.rowText(2).substr(0, 3), "de ");
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 3);

    s.locate(25, 1);
    s.print("bottom");
    s.newline();  // scrolls: "bottom" moves to row 24, row 25 is blank
    EXPECT_EQ(s.rowUtf8(24), "bottom");
    EXPECT_EQ(s.rowUtf8(25), "");
    EXPECT_EQ(s.rowText(1).substr(0, 3), "de ");  // old row 2 moved up
    EXPECT_EQ(s.cursorRow(), 25);
}

TEST(TextScreen, ExactlyFullRowThenLineEndGivesOneLine) {
    // After the last column the cursor waits there: a line end that follows
    // does not leave an empty row, and going back to column 1 stays on it.
    TextScreen s;
    s.locate(10, 1);
    s.print(std::string(80, 'x'));
    EXPECT_EQ(s.cursorRow(), 10);
    s.newline();
    // Row 11 and not 12: the wrap still waiting after column 80 and the line end together make one
    // step down.
    EXPECT_EQ(s.cursorRow(), 11);
    s.locate(25, 1);
    s.print(std::string(80, 'y'));
    EXPECT_EQ(s.cursorRow(), 25);
    EXPECT_EQ(s.rowText(25), std::string(80, 'y'));  // no scroll yet
}

TEST(TextScreen, CharacterThirtyMovesUpWithoutPrinting) {
    TextScreen s;
    s.locate(1, 5);
    s.print("\x1E");
    EXPECT_EQ(s.cursorRow(), 1);  // stays at row 1
    EXPECT_EQ(s.cursorColumn(), 5);
    s.locate(7, 1);
    s.print("Mese => ");
    s.newline();
    s.print("\x1E");
    // The line end went to row 8 and the character took the cursor back up to 7, in the same
    // column.
    EXPECT_EQ(s.cursorRow(), 7);
    EXPECT_EQ(s.cursorColumn(), 1);
    s.print("Anno");
    // "Anno" covers just the four letters of "Mese"; the rest of the old row stays.
    EXPECT_EQ(s.rowUtf8(7), "Anno =>");
}

TEST(TextScreen, ColoursPersistBetweenPrintsAndForegroundAloneKeepsBackground) {
    TextScreen s;
    s.color(14, 6);
    s.print("A");
    s.print("B");
    s.foreground(15);
    s.print("C");
    // Blinking is part of the foreground number: 12 + 16 is kept in the cell as 28, and the
    // background remains 6.
    s.foreground(12 + 16);  // blinking light red
    s.print("D");
    EXPECT_EQ(s.cell(1, 1), (Cell{'A', 14, 6}));
    EXPECT_EQ(s.cell(1, 2), (Cell{'B', 14, 6}));
    EXPECT_EQ(s.cell(1, 3), (Cell{'C', 15, 6}));
    EXPECT_EQ(s.cell(1, 4), (Cell{'D', 28, 6}));
    s.color(7, 1);
    // Clearing fills the grid with the colours now set, here 7 on 1, and takes the cursor home.
    s.clear();
    EXPECT_EQ(s.cell(25, 80), (Cell{' ', 7, 1}));
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, FortyColumnModeWrapsAtFortyAndClears) {
    TextScreen s;
    s.print("old");
    s.setColumns(40);
    EXPECT_EQ(s.columns(), 40);
    EXPECT_EQ(s.rowUtf8(1), "");
    s.locate(3, 38);
    // Columns 38 to 40 take "ABC" and the "D" wraps to row 4.
    s.print("ABCD");
    EXPECT_EQ(s.rowText(3).substr(37), "ABC");
    EXPECT_EQ(s.rowText(3).size(), 40u);
    EXPECT_EQ(s.rowUtf8(4), "D");
}

TEST(TextScreen, ReservedBottomRowNeitherScrollsNorClears) {
    TextScreen s;
    s.setBottomRowReserved(true);
    s.setBottomRowText("1LIST", 0, 7);
    s.locate(24, 1);
    s.print("last");
    // With the bottom row reserved, row 24 is the last one that scrolls, so the cursor stays there
    // and "last" moves to 23.
    s.newline();
    EXPECT_EQ(s.rowUtf8(23), "last");
    EXPECT_EQ(s.cursorRow(), 24);
    s.clear();
    EXPECT_EQ(s.rowUtf8(25), "1LIST");
    // Giving the row back also blanks it.
    s.setBottomRowReserved(false);
    EXPECT_EQ(s.rowUtf8(25), "");
}

TEST(Cp437, BoxAndAccentedCharactersMapToUnicode) {
    EXPECT_EQ(cp437ToUtf8("\xDA\xC4\xBF"), "┌─┐");
    EXPECT_EQ(cp437ToUtf8("C'\x8A"), "C'è");
    EXPECT_EQ(cp437ToUtf8("\xAC\xAB\xEF"), "¼½∩");
    EXPECT_EQ(utf8ToCp437("è┼"), "\x8A\xC5");
    EXPECT_EQ(utf8ToCp437("\xE2\x82"), "?");  // truncated sequence
    // The round trip holds only if no two of these 128 bytes share a Unicode character.
    for (int c = 128; c < 256; ++c) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(c))), c) << c;
}

}  // namespace
}  // namespace gestiva
