// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/terminal/graphics_render.h"

namespace gestiva {
namespace {

TEST(SixelEncoder, TinyPictureBandByBandColourByColour) {
    // 3 x 7: blue in the top-left corner, a green bottom row, black elsewhere.
    std::vector<std::uint8_t> pixels = {
        1, 1, 0,  //
        1, 0, 0,  //
        0, 0, 0,  //
        0, 0, 0,  //
        0, 0, 0,  //
        0, 0, 0,  //
        2, 2, 2,  //
    };
    // Black: rows 2-5, 1-5, 0-5 of the first band ('?' + 60, 62, 63);
    // blue: rows 0-1 and row 0 ('?' + 3, 1); then the second band, green row 0.
    EXPECT_EQ(encodeSixel(pixels, 3, 7),
              "\x1bPq\"1;1;3;7"
              "#0;2;0;0;0#1;2;0;0;67#2;2;0;67;0"
              "#0{}~$#1B@"
              "-#2@@@"
              "\x1b\\");
    // Four or more equal sixels are a repeat.
    std::vector<std::uint8_t> white(10, 15);
    EXPECT_EQ(encodeSixel(white, 10, 1), "\x1bPq\"1;1;10;1#15;2;100;100;100#15!10@\x1b\\");
    std::vector<std::uint8_t> mixed = {4, 4, 4, 4, 6, 6, 6};
    EXPECT_EQ(encodeSixel(mixed, 7, 1), "\x1bPq\"1;1;7;1#4;2;67;0;0#6;2;67;33;0#4!4@$#6!4?@@@\x1b\\");
}

TEST(SixelEncoder, WholeScreenHasEightyBands) {
    GraphicsScreen g;
    g.line(0, 0, 639, 479, 12);
    std::string sixel = encodeSixel(g);
    EXPECT_EQ(sixel.rfind("\x1bPq\"1;1;640;480", 0), 0u);
    EXPECT_EQ(std::count(sixel.begin(), sixel.end(), '-'), 79);
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
}

TEST(CellRendering, BrailleDotsKeepTheCurveAndTheTextsStayReadable) {
    GraphicsScreen g;
    g.setFont(nullptr);
    // One horizontal red line across the middle, a cyan box in the top-left.
    g.line(0, 240, 639, 240, 12);
    g.line(0, 0, 7, 0, 3);
    g.print(1, 71, "Scala  1 ", 15);
    CellPicture cells = renderCells(g, 80, 24);  // 8 x 20 pixels a cell, 4 x 5 a dot
    ASSERT_EQ(cells.cells.size(), 80u * 24u);
    // y = 240 is cell row 12, dot row 0 (240 / 20 = 12): dots 1 and 4.
    for (int column = 0; column < 80; ++column) {
        EXPECT_EQ(cells.at(12, column).glyph, U'\u2809') << column;
        EXPECT_EQ(cells.at(12, column).colour, 12) << column;
        EXPECT_EQ(cells.at(11, column).glyph, U' ') << column;
    }
    // Row 0, pixels 0-7: the top dots of the first cell.
    EXPECT_EQ(cells.at(0, 0).glyph, U'\u2809');
    EXPECT_EQ(cells.at(0, 0).colour, 3);
    // The text at its cell: column 71 of 80 is cell 70.
    std::u32string shown;
    for (int column = 70; column < 79; ++column) shown += cells.at(0, column).glyph;
    EXPECT_EQ(shown, U"Scala  1 ");
    EXPECT_EQ(cells.at(0, 70).colour, 15);

    // On a wider terminal the letters' pixels span more cells than the
    // characters: those cells are blank, not dots.
    GraphicsScreen lettered;
    lettered.print(1, 71, "AB", 15);
    for (int x = 560; x < 576; ++x) lettered.setPixel(x, 5, 15);  // as a font would draw them
    CellPicture wide = renderCells(lettered, 160, 30);
    EXPECT_EQ(wide.at(0, 140).glyph, U'A');
    EXPECT_EQ(wide.at(0, 141).glyph, U'B');
    EXPECT_EQ(wide.at(0, 142).glyph, U' ');
    EXPECT_EQ(wide.at(0, 143).glyph, U' ');
    EXPECT_EQ(wide.at(0, 144).glyph, U' ');

    // The bright curve wins over a dark line sharing its cells.
    g.clear();
    g.line(0, 100, 639, 100, 3);
    g.line(0, 101, 639, 101, 3);
    g.line(0, 102, 639, 102, 10);
    CellPicture mixed = renderCells(g, 80, 24);
    EXPECT_EQ(mixed.at(5, 10).colour, 10);
    EXPECT_TRUE(renderCells(g, 0, 0).cells.empty());
}

}  // namespace
}  // namespace gestiva
