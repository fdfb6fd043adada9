// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows that scrolled off the top of the text screen, the last 2,000 of
// them, and the pages of them that the terminal shows when the user looks
// back (Shift-PgUp): the old rows followed by the live screen, as one long
// strip, seen through a window of the terminal's rows.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace gestiva {

struct ScrolledRow {
    std::array<Cell, TextScreen::MaxColumns> cells{};
    int columns = TextScreen::MaxColumns;  // 80, or 40 for a row of the 40-column screen
};

class Scrollback {
public:
    static constexpr std::size_t Capacity = 2000;

    // Keeps a row that has just scrolled off; the oldest goes past Capacity.
    void add(const ScrolledRow& row);
    std::size_t size() const { return rows_.size(); }
    // Row i, 0 the oldest kept.
    const ScrolledRow& row(std::size_t i) const;

private:
    std::vector<ScrolledRow> rows_;  // a ring once full
    std::size_t first_ = 0;          // the oldest row, once full
};

// One page of the strip: the kept rows, then the live screen's text rows.
struct ScrollbackPage {
    std::vector<ScrolledRow> rows;  // at most the rows asked for, top first
    std::size_t firstRow = 0;       // number of the top row in the strip, from 1
    std::size_t totalRows = 0;      // rows in the strip
    int back = 0;                   // rows between the page's bottom and the strip's end, as clamped
};

// The page whose bottom row lies `back` rows above the end of the strip
// (0: the page ends with the live screen's last text row), `rows` rows
// high. `back` is clamped so that the page never starts above the first
// kept row.
ScrollbackPage scrollbackPage(const Scrollback& history, const TextScreen& live, int back, int rows);

// The line under the page that says which rows are shown and which keys
// move: the longest of its forms that fits in `width` columns, so that
// its end is never cut off.
std::string scrollbackMarker(const ScrollbackPage& page, int width);

}  // namespace gestiva
