// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 640 x 480, 16-colour graphics screen: a framebuffer of palette
// numbers (the same 16 numbers as the text palette) with the drawing
// operations of the graph: lines solid or dashed by a 16-bit pattern,
// circles, and text in the 80 x 30 grid of 8 x 16 cells. Rendering it for a
// terminal or into a picture file is done elsewhere; this is only the model.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font8x16.h"

namespace gestiva {

struct RgbColour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// The 16 colours of the VGA palette, by palette number (0 black, 1 blue,
// ..., 7 light grey, 8 dark grey, ..., 15 white).
extern const std::array<RgbColour, 16> VgaPalette;

// A text printed on the graphics screen, kept so that a rendering which
// cannot show pixels can still show the words as characters.
struct GraphicsText {
    int row = 1, column = 1;  // text cell, from 1
    std::string text;         // code page 437
    int colour = 15;
};

class GraphicsScreen {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr int TextRows = 30;
    static constexpr int TextColumns = 80;
    static constexpr std::uint16_t SolidLine = 0xFFFF;

    // Uses the console font found on the host (see systemFont()).
    GraphicsScreen();

    // Fills the screen with `colour` and forgets the texts printed.
    void clear(int colour = 0);
    void setPixel(int x, int y, int colour) {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            pixels_[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(colour & 15);
    }
    // The colour at a pixel; 0 outside the screen.
    int pixel(int x, int y) const {
        if (x < 0 || x >= Width || y < 0 || y >= Height) return 0;
        return pixels_[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)];
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // A straight line from (x1, y1) to (x2, y2), both ends included, drawn
    // from the first point to the second. The dash pattern is read from its
    // highest bit: a 1 bit sets the pixel, a 0 bit leaves it; the pattern
    // repeats along the line's pixels (hexadecimal EEEE: three on, one off).
    // Points may lie off the screen (only the visible pixels are set);
    // coordinates are held to -32768 .. 32767, which keeps any line short to draw.
    void line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = SolidLine);

    // A circle of `radius` pixels around (cx, cy), drawn by the midpoint
    // method (pixels are square on this screen, so it is round).
    void circle(int cx, int cy, int radius, int colour);

    // Prints code page 437 text from the cell at `row` (1..30), `column`
    // (1..80), in `colour` on black cells. Text past column 80 is cut. With
    // no font the text is remembered (texts()) but no pixels are drawn.
    void print(int row, int column, std::string_view text, int colour = 15);
    const std::vector<GraphicsText>& texts() const { return texts_; }

    // The font used by print(); nullptr draws no text.
    void setFont(std::shared_ptr<const BitmapFont> font) { font_ = std::move(font); }
    const BitmapFont* font() const { return font_.get(); }

private:
    std::vector<std::uint8_t> pixels_;
    std::vector<GraphicsText> texts_;
    std::shared_ptr<const BitmapFont> font_;
};

}  // namespace gestiva
