// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/balance_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/numbers.h"
#include "platform/graphics.h"
#include "platform/run_error.h"

namespace gestiva::ledger {

namespace {

// Graph origin and the fixed places of its parts, in pixels.
constexpr int OriginX = 10;
constexpr int AxisY = 469;  // height of the value 0: 479 - 0 - 10
constexpr int AxisTopY = 19;
constexpr int LowestGridHeight = 479;
constexpr int HighestGridHeight = 29;
constexpr int GridOffset = 10;    // grid lines lie 10 pixels above their h
// A value of 450 lands on row 469 - 450 = 19, exactly the top of the axis.
constexpr float MaxHeight = 450;  // values above it are halved
// Enough halvings to bring the largest finite float below MaxHeight; an
// infinite value would otherwise be halved for ever.
constexpr int MaxHalvings = 200;

constexpr int AxisColour = colour::DarkGrey;
constexpr int GridColour = colour::Cyan;
constexpr int PointColour = colour::LightGreen;
constexpr int BalanceColour = colour::LightRed;
constexpr int AverageColour = colour::LightGreen;
constexpr int ScaleTextColour = colour::BrightWhite;
constexpr std::uint16_t GridDashes = 0xEEEE;
constexpr int PointRadius = 2;
constexpr int ScaleRow = 1, ScaleColumn = 70;

struct StepRow {
    int lastMonths;
    int step;
};
// Rows must stay in ascending order of months, because the first one that fits is taken. The
// widest graph is 156 months at 4 pixels, 624 in all, so the last x is at most 634.
constexpr StepRow StepTable[] = {{12, 40}, {24, 20}, {36, 14}, {48, 12}, {60, 10}, {72, 8},
                                 {84, 7},  {96, 6},  {120, 5}, {156, 4}, {204, 3}};

// The pixel row of a scaled value, held where the drawing can take it.
int heightOf(float value) {
    float height = static_cast<float>(AxisY) - value;
    // A NaN is never greater than MaxHeight, so the scaling lets it through; it has to be caught
    // before the conversion to a whole number.
    if (std::isnan(height)) return std::numeric_limits<short>::max();  // off the bottom
    long long whole = roundWhole(height);
    return static_cast<int>(
        std::clamp<long long>(whole, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

float halved(float value) { return graphWholePart(static_cast<double>(value) / 2.0); }

}  // namespace

// Rounds down, not towards zero: 2.7 gives 2 and -0.5 gives -1.
float graphWholePart(double value) { return static_cast<float>(std::floor(value)); }

// Zero months is accepted and takes the first row, step 40; 13 months take step 20.
int graphStep(int months) {
    if (months < 0) raise(err::BadIndex, "months below zero");
    for (const StepRow& row : StepTable)
        if (months <= row.lastMonths) return row.step;
    raise(err::BadIndex, "too many months for the graph");
}

// Pixels between grid lines, which stand for 100 units before halving: scale 2 gives 50, scale 8
// gives 12. From scale 128 on the result is 0, which the drawing takes as no grid.
int gridSpacing(float scale) {
    if (scale == 1.0f) return 100;
    double spacing = std::floor(100.0 / static_cast<double>(scale));
    if (!(spacing >= 0) || spacing > 100) return 0;  // a scale below 1 or not a number: no grid
    return static_cast<int>(spacing);
}

// Turns amounts into whole thousands, then halves all the series together until the start value
// and every balance fit the axis. A highest balance of 1000000 becomes 1000, then 500, then 250,
// and the scale is doubled twice. Empty averages mean a graph without them.
GraphValues scaleGraphValues(float startValue, std::span<const float> balances, std::span<const float> averages) {
    if (!averages.empty() && averages.size() != balances.size())
        raise(err::BadIndex, "averages and balances differ in count");
    if (balances.size() > static_cast<std::size_t>(MaxGraphMonths)) raise(err::BadIndex, "too many months");

    GraphValues values;
    auto thousands = [](float v) { return graphWholePart(static_cast<double>(v) / 1000.0); };
    values.startValue = thousands(startValue);
    for (float b : balances) values.balances.push_back(thousands(b));
    for (float v : averages) values.averages.push_back(thousands(v));

    // Only the start value and the balances decide the scale. High averages and deeply negative
    // values do not cause a halving; heightOf merely clamps their rows.
    auto tooHigh = [&] {
        if (values.startValue > MaxHeight) return true;
        return std::any_of(values.balances.begin(), values.balances.end(), [](float b) { return b > MaxHeight; });
    };
    for (int halvings = 0; halvings < MaxHalvings && tooHigh(); ++halvings) {
        values.startValue = halved(values.startValue);
        for (float& b : values.balances) b = halved(b);
        for (float& v : values.averages) v = halved(v);
        values.scale = values.scale * 2.0f;
    }
    values.step = graphStep(static_cast<int>(values.balances.size()));
    return values;
}

// Month n stands at x = 10 + step * n, and the start value at n = 0 on the axis itself. With 12
// months and step 40 the last point is at x = 490. Values must come already scaled, with the step
// set.
void drawBalanceGraph(GraphicsScreen& graphics, const GraphValues& values) {
    if (!values.averages.empty() && values.averages.size() != values.balances.size())
        raise(err::BadIndex, "averages and balances differ in count");
    const int months = static_cast<int>(values.balances.size());
    const int step = values.step;
    const int lastX = OriginX + step * months;
    const bool withAverages = !values.averages.empty();
    auto xOf = [&](int n) { return OriginX + step * n; };

    graphics.print(ScaleRow, ScaleColumn, "Scala " + plainNumber(values.scale), ScaleTextColour);
    graphics.line(OriginX, AxisY, OriginX, AxisTopY, AxisColour);

    // A spacing of 0 must skip the loop, since h would never fall and it would not end.
    if (int g = gridSpacing(values.scale); g > 0) {
        // With spacing 100, h runs 479, 379, 279, 179, 79, giving rows 469 down to 69. The first
        // of these is the zero line, which the horizontal axis is then drawn over.
        for (int h = LowestGridHeight; h >= HighestGridHeight; h -= g) {
            int y = h - GridOffset;
            graphics.line(OriginX - 2, y, OriginX + 2, y, GridColour);
            graphics.line(OriginX + 3, y, lastX, y, GridColour, GridDashes);
        }
    }
    graphics.line(OriginX, AxisY, lastX, AxisY, AxisColour);
    for (int n = 1; n <= months; ++n) graphics.line(xOf(n), AxisY - 2, xOf(n), AxisY + 2, GridColour);

    const int startY = heightOf(values.startValue);
    graphics.circle(OriginX, startY, PointRadius, PointColour);
    if (months >= 1) {
        graphics.line(OriginX, startY, xOf(1), heightOf(values.balances[0]), BalanceColour);
        // The averages also start from the start value, as no average exists before month 1. This
        // first segment is moved one pixel right so that it does not coincide with the balance
        // line.
        if (withAverages) graphics.line(OriginX + 1, startY, xOf(1) + 1, heightOf(values.averages[0]), AverageColour);
    }
    for (int n = 1; n <= months; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        graphics.circle(xOf(n), heightOf(values.balances[i]), PointRadius, PointColour);
        // Month 1 has no earlier month in the arrays; its segment from the start value is already
        // drawn above.
        if (n < 2) continue;
        if (withAverages)
            graphics.line(xOf(n - 1), heightOf(values.averages[i - 1]), xOf(n), heightOf(values.averages[i]),
                          AverageColour);
        graphics.line(xOf(n - 1), heightOf(values.balances[i - 1]), xOf(n), heightOf(values.balances[i]),
                      BalanceColour);
    }
}

}  // namespace gestiva::ledger
