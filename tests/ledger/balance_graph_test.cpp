// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/balance_graph.h"
#include "platform/graphics.h"
#include "platform/run_error.h"

namespace gestiva::ledger {
namespace {

std::string dashes(const GraphicsScreen& g, int y, int from, int to) {
    std::string bits;
    for (int x = from; x <= to; ++x) bits += g.pixel(x, y) == 3 ? '1' : '0';
    return bits;
}

GraphValues drawn(GraphicsScreen& g, float start, const std::vector<float>& b, const std::vector<float>& v = {}) {
    GraphValues values = scaleGraphValues(start, b, v);
    g.clear();
    drawBalanceGraph(g, values);
    return values;
}

TEST(BalanceGraphScaling, StepByNumberOfMonths) {
    const std::pair<int, int> table[] = {{0, 40},  {1, 40},  {12, 40}, {13, 20}, {24, 20}, {25, 14}, {36, 14}, {37, 12},
                                         {48, 12}, {49, 10}, {60, 10}, {61, 8},  {72, 8},  {73, 7},  {84, 7},  {85, 6},
                                         {96, 6},  {97, 5},  {120, 5}, {121, 4}, {156, 4}, {157, 3}, {204, 3}};
    for (auto [months, step] : table) {
        EXPECT_EQ(graphStep(months), step) << months;
        EXPECT_LE(10 + step * months, 634) << months;
    }
    try {
        graphStep(205);
        FAIL() << "205 months drawn";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::BadIndex);
    }
}

TEST(BalanceGraphScaling, ThousandsHalvingsAndScale) {
    struct Case {
        float start;
        std::vector<float> balances;
        std::vector<float> expected;
        float expectedStart, scale;
        int grid;
    } cases[] = {
        {50000, {300000, 120500, 999}, {300, 120, 0}, 50, 1, 100},
        // 1000 thousand: halved to 500 and 250, scale 4, grid every 25 pixels.
        {0, {1000000, 500000}, {250, 125}, 0, 4, 25},
        {451000, {0}, {0}, 225, 2, 50},
        {450999, {450000}, {450}, 450, 1, 100},
        // Whole parts of negative values are taken toward minus infinity.
        {-1500, {-999, -1000, -1001}, {-1, -1, -2}, -2, 1, 100},
        {0, {1000000, -3000}, {250, -1}, 0, 4, 25},  // -3, -2 (floor of -1.5), -1
        // Large enough for no grid: 100 / 128 has no whole part.
        {0, {50000000.0f}, {390}, 0, 128, 0},
    };
    for (const Case& c : cases) {
        GraphValues v = scaleGraphValues(c.start, c.balances, {});
        EXPECT_EQ(v.balances, c.expected) << c.balances[0];
        EXPECT_EQ(v.startValue, c.expectedStart) << c.start;
        EXPECT_EQ(v.scale, c.scale) << c.balances[0];
        EXPECT_EQ(gridSpacing(v.scale), c.grid) << c.balances[0];
        EXPECT_TRUE(v.averages.empty());
    }
    // Averages are halved with the balances but do not decide the halvings.
    GraphValues v = scaleGraphValues(0, std::vector<float>{1000000, 10000}, std::vector<float>{1000000, 505000});
    EXPECT_EQ(v.averages, (std::vector<float>{250, 126}));
    // An infinite balance stops halving instead of looping.
    GraphValues inf = scaleGraphValues(0, std::vector<float>{std::numeric_limits<float>::infinity()}, {});
    GraphicsScreen g;
    drawBalanceGraph(g, inf);
    EXPECT_EQ(gridSpacing(inf.scale), 0);
}

TEST(BalanceGraphScaling, MismatchedTablesAreABadIndex) {
    std::vector<float> two{1, 2}, one{1}, many(205, 1.0f);
    for (auto call : {+[](std::vector<float>&b, std::vector<float>&v) { scaleGraphValues(0, b, v); }}) {
        try {
            call(two, one);
            FAIL();
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::BadIndex);
        }
        std::vector<float> none;
        try {
            call(many, none);
            FAIL();
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::BadIndex);
        }
    }
}

// Twelve months between 210 and 300 thousand: scale 1, a month every 40
// pixels, the grid at 469, 369, 269, 169 and 69.
TEST(BalanceGraphDrawing, TwelveMonthsAtScaleOne) {
    std::vector<float> b{210000, 220000, 230000, 240000, 250000, 260000,
                         270000, 280000, 290000, 295000, 298000, 300000};
    GraphicsScreen g;
    GraphValues v = drawn(g, 250000, b);
    EXPECT_EQ(v.scale, 1.0f);
    EXPECT_EQ(v.step, 40);
    ASSERT_FALSE(g.texts().empty());
    EXPECT_EQ(g.texts()[0].text, "Scala  1 ");
    EXPECT_EQ(g.texts()[0].row, 1);
    EXPECT_EQ(g.texts()[0].column, 70);

    // Vertical axis from 469 up to 19 in dark grey.
    EXPECT_EQ(g.pixel(10, 19), 8);
    EXPECT_EQ(g.pixel(10, 300), 8);
    EXPECT_EQ(g.pixel(10, 18), 0);
    // Grid lines: a tick across the axis, then three pixels on, one off, to x = 490.
    for (int y : {369, 269, 69}) {
        EXPECT_EQ(dashes(g, y, 8, 9), "11") << y;
        EXPECT_EQ(g.pixel(10, y), 3) << y;
        EXPECT_EQ(dashes(g, y, 11, 40),
                  "11"
                  "1110111011101110111011101110")
            << y;
        EXPECT_EQ(dashes(g, y, 485, 492), "11101100") << y;
    }
    EXPECT_EQ(dashes(g, 169, 13, 20), "11101110");
    for (int y : {19, 419, 319, 119}) EXPECT_EQ(g.pixel(100, y), 0) << y;
    // The lowest grid line is covered by the horizontal axis, up to x = 490.
    for (int x : {13, 16, 200, 489}) EXPECT_EQ(g.pixel(x, 469), 8) << x;
    EXPECT_EQ(g.pixel(491, 469), 0);
    EXPECT_EQ(g.pixel(7, 469), 0);
    // Month ticks at 10 + 40 n from 467 to 471.
    for (int n = 1; n <= 12; ++n) {
        int x = 10 + 40 * n;
        EXPECT_EQ(g.pixel(x, 467), 3) << n;
        EXPECT_EQ(g.pixel(x, 471), 3) << n;
        EXPECT_EQ(g.pixel(x, 472), 0) << n;
    }
    // The start point at 469 - 250 and each month's point with the curve
    // through its centre.
    EXPECT_EQ(g.pixel(10, 217), 10);
    EXPECT_EQ(g.pixel(8, 219), 10);
    EXPECT_EQ(g.pixel(10, 219), 12);
    for (int n = 1; n <= 12; ++n) {
        int x = 10 + 40 * n, y = 469 - static_cast<int>(b[static_cast<std::size_t>(n - 1)] / 1000);
        EXPECT_EQ(g.pixel(x, y), 12) << n;
        EXPECT_EQ(g.pixel(x, y - 2), 10) << n;
        EXPECT_EQ(g.pixel(x, y + 2), 10) << n;
    }
    // Halfway between months 1 and 2 (259 and 249 high): the line passes 254.
    EXPECT_EQ(g.pixel(70, 254), 12);
    // From the start (10, 219) to month 1 (50, 259) at 45 degrees.
    EXPECT_EQ(g.pixel(30, 239), 12);
}

TEST(BalanceGraphDrawing, MillionNeedsTwoHalvingsAndAGridEvery25Pixels) {
    GraphicsScreen g;
    GraphValues v = drawn(g, 1000000, {1000000, 500000});
    EXPECT_EQ(v.scale, 4.0f);
    ASSERT_FALSE(g.texts().empty());
    EXPECT_EQ(g.texts()[0].text, "Scala  4 ");
    // h = 479, 454, ..., 29: lines at 444, 419, ..., 19 above the axis.
    // (The start and month 1 lie on the grid line at 219.)
    for (int y = 444; y >= 19; y -= 25)
        if (y != 219) {
            EXPECT_EQ(dashes(g, y, 13, 20), "11101110") << y;
        }
    EXPECT_EQ(g.pixel(30, 219), 12);
    EXPECT_EQ(dashes(g, 445, 13, 20), "00000000");
    EXPECT_EQ(dashes(g, 6, 13, 20), "00000000");
    // The two months at 469 - 250 and 469 - 125, 40 pixels apart.
    EXPECT_EQ(g.pixel(50, 219), 12);
    EXPECT_EQ(g.pixel(50, 217), 10);
    EXPECT_EQ(g.pixel(90, 344), 12);
    EXPECT_EQ(g.pixel(90, 346), 10);
}

TEST(BalanceGraphDrawing, NegativeBalanceIsBelowTheAxis) {
    GraphicsScreen g;
    drawn(g, 0, {-5000, -100000});
    // Month 1 at 469 + 5 = 474.
    EXPECT_EQ(g.pixel(50, 474), 12);
    EXPECT_EQ(g.pixel(50, 476), 10);
    EXPECT_EQ(g.pixel(48, 474), 10);
    // Month 2 at 569 is off the screen; its line leaves through the bottom row.
    int bottom = 0;
    for (int x = 50; x <= 90; ++x) bottom += g.pixel(x, 479) == 12;
    EXPECT_GE(bottom, 1);
    for (int y = 0; y < 469; ++y) EXPECT_NE(g.pixel(70, y), 12) << y;
}

TEST(BalanceGraphDrawing, AverageCurveBesideTheBalances) {
    GraphicsScreen g;
    // Balances at 300 thousand, averages at 150: two curves far apart.
    drawn(g, 100000, {300000, 300000, 300000}, {150000, 150000, 150000});
    // The average starts one pixel right of the start point: (11, 369) to (51, 319).
    EXPECT_EQ(g.pixel(11, 369), 10);
    EXPECT_EQ(g.pixel(51, 319), 10);
    EXPECT_EQ(g.pixel(31, 344), 10);
    // Between the months from (50, 319) to (90, 319) and (90, 319) to (130, 319),
    // over the dashed grid (none at 319).
    for (int x = 50; x <= 130; ++x) EXPECT_EQ(g.pixel(x, 319), 10) << x;
    EXPECT_EQ(g.pixel(131, 319), 0);
    // The balance curve in light red, drawn last.
    for (int x = 50; x <= 130; x += 10) EXPECT_EQ(g.pixel(x, 169), 12) << x;

    // Without averages none of it is there.
    drawn(g, 100000, {300000, 300000, 300000});
    EXPECT_EQ(g.pixel(70, 319), 0);
    EXPECT_EQ(g.pixel(51, 319), 0);
}

}  // namespace
}  // namespace gestiva::ledger
