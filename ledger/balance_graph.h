// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graph of month-end balances: the values brought to whole pixels
// (thousands, halved until they fit, with the scale that results), the
// distance between months, and the drawing on the 640 x 480 screen.
//
// The dialogue around it reads the month files and then calls, in order:
//   auto values = scaleGraphValues(start, balances, averages);
//   machine.enterGraphics();               // RunError when no picture can be shown
//   drawBalanceGraph(machine.graphics(), values);
//   machine.presentGraphics();
//   savePicture(machine.disk(), machine.graphics(), GraphPictureName);
//   machine.waitKey(); machine.leaveGraphics();

#include <span>
#include <vector>

namespace gestiva {
class GraphicsScreen;
}

namespace gestiva::ledger {

// The file the graph is saved in, in the current folder.
inline constexpr const char* GraphPictureName = "GRAFICO.PNG";

// The most months one graph can hold.
inline constexpr int MaxGraphMonths = 204;

// The whole part of a value as the graph takes it: toward minus infinity,
// so that -0.5 thousand is drawn one pixel below the axis rather than on it.
float graphWholePart(double value);

// The horizontal distance in pixels between two months for `months` months
// read (40 for up to 12, ..., 3 for 157 to 204; 40 also for none).
// RunError err::BadIndex beyond MaxGraphMonths or below 0.
int graphStep(int months);

// The grid spacing in pixels for a scale: 100 at scale 1, otherwise the
// whole part of 100 / scale; 0 means no grid.
int gridSpacing(float scale);

struct GraphValues {
    float startValue = 0;         // in thousands, halved with the rest
    std::vector<float> balances;  // B[1..N] as B[0..N-1]
    std::vector<float> averages;  // V[1..N] as V[0..N-1]; empty without averages
    float scale = 1;              // 2 to the number of halvings
    int step = 40;                // pixels between months
};

// Brings the start value, the N month-end balances and (when not empty)
// their N moving averages to thousands, then halves all of them while the
// start value or a balance is above 450 pixels, doubling the scale each
// time. RunError err::BadIndex when the averages are not empty and not as
// many as the balances, or when there are more than MaxGraphMonths.
GraphValues scaleGraphValues(float startValue, std::span<const float> balances, std::span<const float> averages);

// Draws the scaled values on a cleared screen: the scale at row 1, column
// 70; the axes; the grid every gridSpacing(scale) pixels, dashed; the month
// ticks; a small circle at the start and at each month; the balance curve
// in light red and, with averages, the average curve in light green.
void drawBalanceGraph(GraphicsScreen& graphics, const GraphValues& values);

}  // namespace gestiva::ledger
