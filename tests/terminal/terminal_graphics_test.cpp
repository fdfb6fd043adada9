// SPDX-License-Identifier: GPL-3.0-or-later
// The graph on a pseudo-terminal: the front end asks the terminal for its
// device attributes, draws a sixel picture when the answer has a 4 and
// braille cells otherwise (also when no answer comes), keeps the picture
// up while it waits for a key, and draws the text screen again after.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"
#include "tests/support/pty_child.h"

namespace gestiva {
namespace {

using test_support::PtyChild;

// Draws a line as a graph, reports "G" once it is up, the key that ended
// it, then "T" once the text screen is drawn again.
void showGraphThenText(int report) {
    TerminalFrontEnd frontEnd;
    TextScreen screen;
    screen.print("TESTO");
    GraphicsScreen graphics;
    graphics.line(0, 240, 639, 240, 12);
    if (!frontEnd.showGraphics(graphics)) _exit(96);
    (void)!write(report, "G", 1);
    Key key = frontEnd.waitKey(screen);  // the picture stays up
    (void)!write(report, &key.ch, 1);
    frontEnd.leaveGraphics();
    frontEnd.present(screen);
    (void)!write(report, "T", 1);
    frontEnd.waitKey(screen);
    frontEnd.shutdown();
}

const std::string SixelStart = "\x1bPq\"1;1;640;480";
// On 25 rows a cell is 19.2 pixels high: y = 240 is dot row 2 of cell row
// 12, the braille dots 3 and 6 (U+2824).
const std::string BrailleLineDots = "\xE2\xA0\xA4";

TEST(TerminalGraphics, SixelWhenTheTerminalSaysItCan) {
    PtyChild pty(showGraphThenText);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitForOutput("\x1b[c"));
    pty.type("q\x1b[?62;4;22c");  // a key typed before the answer
    ASSERT_EQ(pty.nextReport(), 'G');
    // The key typed meanwhile is not lost; it ends the picture at once.
    ASSERT_EQ(pty.nextReport(), 'q');
    EXPECT_EQ(pty.nextReport(), 'T');
    ASSERT_TRUE(pty.waitForOutput("TESTO"));
    std::string shown = pty.takeOutput();
    std::size_t picture = shown.find(SixelStart);
    ASSERT_NE(picture, std::string::npos);
    EXPECT_GT(shown.find("TESTO"), picture);  // the text screen comes back after it
    EXPECT_EQ(shown.find(BrailleLineDots), std::string::npos);
    pty.type("x");
}

TEST(TerminalGraphics, BrailleCellsWithoutSixelOrWithoutAnAnswer) {
    for (const char* answer : {"\x1b[?62;1;6c", ""}) {
        PtyChild pty(showGraphThenText);
        ASSERT_TRUE(pty.started());
        ASSERT_TRUE(pty.waitForOutput("\x1b[c"));
        if (*answer) pty.type(answer);
        ASSERT_EQ(pty.nextReport(), 'G') << answer;
        EXPECT_TRUE(pty.waitForOutput(BrailleLineDots)) << answer;
        std::string shown = pty.takeOutput();
        EXPECT_EQ(shown.find(SixelStart), std::string::npos);
        EXPECT_EQ(shown.find("TESTO"), std::string::npos);  // not while the picture is up
        pty.type("k");
        ASSERT_EQ(pty.nextReport(), 'k');
        EXPECT_EQ(pty.nextReport(), 'T');
        EXPECT_TRUE(pty.waitForOutput("TESTO"));
        pty.type("x");
    }
}

}  // namespace
}  // namespace gestiva
