// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

namespace gestiva {

namespace {

// Draws lines, circles and text into a framebuffer of one byte per pixel. The shapes work out
// their positions in whole numbers and pass them to setPixel(), which drops those off the screen,
// so only the range of the coordinates is limited here. print() also records its text, and clear()
// empties both the pixels and that record.
constexpr int MinCoordinate = -32768;
constexpr int MaxCoordinate = 32767;

int held(int v) { return std::clamp(v, MinCoordinate, MaxCoordinate); }

}  // namespace

GraphicsScreen::GraphicsScreen() : pixels_(static_cast<std::size_t>(Width) * Height, 0), font_(systemFont()) {}

void GraphicsScreen::clear(int colour) {
    pixels_.assign(pixels_.size(), static_cast<std::uint8_t>(colour & 15));
    texts_.clear();
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
    x1 = held(x1), y1 = held(y1), x2 = held(x2), y2 = held(y2);
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    // The sign of the error decides which axis steps; both may step at once. From (0,0) to (3,1)
    // it starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int error = dx - dy;
    int bit = 15;  // the pattern bit of the pixel being drawn
    int x = x1, y = y1;
    for (;;) {
        if ((pattern >> bit) & 1) setPixel(x, y, colour);
        // Moves on for unset and off-screen pixels too, so the dashes do not shift where a line
        // enters the screen.
        bit = bit == 0 ? 15 : bit - 1;
        if (x == x2 && y == y2) break;
        int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += stepX;
        }
        if (twice < dx) {
            error += dx;
            y += stepY;
        }
    }
}

void GraphicsScreen::circle(int cx, int cy, int radius, int colour) {
    cx = held(cx), cy = held(cy), radius = std::clamp(radius, 0, MaxCoordinate);
    auto plotEight = [&](int dx, int dy) {
        setPixel(cx + dx, cy + dy, colour);
        setPixel(cx - dx, cy + dy, colour);
        setPixel(cx + dx, cy - dy, colour);
        setPixel(cx - dx, cy - dy, colour);
        setPixel(cx + dy, cy + dx, colour);
        setPixel(cx - dy, cy + dx, colour);
        setPixel(cx + dy, cy - dx, colour);
        setPixel(cx - dy, cy - dx, colour);
    };
    int x = 0, y = radius;
    // Only one eighth is computed, until x passes y, and plotEight() mirrors it. Radius 3 gives
    // the offsets (0,3), (1,3), (2,2); radius 0 gives the centre alone.
    int decision = 1 - radius;
    while (x <= y) {
        plotEight(x, y);
        if (decision < 0) {
            decision += 2 * x + 3;
        } else {
            decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
}

void GraphicsScreen::print(int row, int column, std::string_view text, int colour) {
    if (row < 1 || row > TextRows || column < 1 || column > TextColumns) return;
    // Column 78 leaves room for 80 - 78 + 1 = 3 characters.
    std::size_t room = static_cast<std::size_t>(TextColumns - column) + 1;
    std::string shown(text.substr(0, std::min(room, text.size())));
    texts_.push_back({row, column, shown, colour & 15});
    if (!font_) return;
    int top = (row - 1) * BitmapFont::GlyphHeight;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const BitmapFont::Glyph& glyph = font_->glyphFor(static_cast<std::uint8_t>(shown[i]));
        int left = (column - 1 + static_cast<int>(i)) * BitmapFont::GlyphWidth;
        for (int gy = 0; gy < BitmapFont::GlyphHeight; ++gy)
            for (int gx = 0; gx < BitmapFont::GlyphWidth; ++gx) {
                bool on = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
                // Unset bits are written as 0, so new text fully replaces what was in the cell.
                setPixel(left + gx, top + gy, on ? colour : 0);
            }
    }
}

}  // namespace gestiva
