// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/graphics_render.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/graphics.h"

namespace gestiva {

namespace {

// Turns a 16-colour graphics screen into something a terminal can show, either a sixel escape
// sequence or a grid of character cells. encodeSixel declares the colours in use, then writes the
// picture in bands of six pixel rows, with one pass over the band for each colour present.
// renderCells scales the pixels down to braille dots, two across and four down in a cell, and then
// lays the screen's recorded texts over them as real characters. Neither keeps state between
// calls.
constexpr int SixelBand = 6;
// Also the base of the code: the six pixel bits, 0 to 63, are added to it, giving '?' to '~'.
constexpr char SixelZero = '?';     // a sixel with no pixel set
constexpr int MinRunForRepeat = 4;  // "!n" pays from four equal sixels on
constexpr int ColourCount = 16;

// Adding 127 before the division rounds to the nearest percent: 170 gives 17127 / 255 = 67, where
// plain division would give 66.
int percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

// A count of 0 writes nothing; encodeSixel relies on this for its first, empty run.
void appendRun(std::string& out, char sixel, int count) {
    if (count >= MinRunForRepeat) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// The braille character with dots `bits` (bit i = dot i + 1).
char32_t braille(unsigned bits) { return static_cast<char32_t>(0x2800 + bits); }

// Dot numbering of a braille cell: column 0 rows 0-2 are dots 1-3, column 1
// rows 0-2 are dots 4-6, row 3 is dots 7 and 8.
constexpr unsigned BrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

std::string encodeSixel(std::span<const std::uint8_t> pixels, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A buffer too small for the stated size is treated as having no rows, so colourAt is not
    // called and the result is a valid sequence without pixels.
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) height = 0;
    auto colourAt = [&](int x, int y) {
        // The mask keeps the colour within 0 to 15, the bounds of the arrays it indexes below.
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 15;
    };
    // Opens the sixel sequence with its raster attributes: a 1:1 pixel shape, then width and
    // height.
    std::string out = "\x1bPq\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    std::array<bool, ColourCount> used{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) used[static_cast<std::size_t>(colourAt(x, y))] = true;
    for (int c = 0; c < ColourCount; ++c) {
        if (!used[static_cast<std::size_t>(c)]) continue;
        const RgbColour& rgb = VgaPalette[static_cast<std::size_t>(c)];
        // The 2 selects RGB, whose levels sixel counts in percent, not 0 to 255.
        out += "#" + std::to_string(c) + ";2;" + std::to_string(percent(rgb.red)) + ";" +
               std::to_string(percent(rgb.green)) + ";" + std::to_string(percent(rgb.blue));
    }
    // For each column and colour, a mask of the band's rows that have that colour.
    std::vector<std::array<std::uint8_t, ColourCount>> bands(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += SixelBand) {
        for (auto& column : bands) column.fill(0);
        std::array<bool, ColourCount> inBand{};
        // The last band may have fewer than six rows; the bits of the rows beyond the picture stay
        // 0.
        for (int row = 0; row < SixelBand && top + row < height; ++row)
            for (int x = 0; x < width; ++x) {
                int c = colourAt(x, top + row);
                // Bit 0 is the band's top row. A colour in rows 0 and 2 gives 1 + 4 = 5, written
                // as '?' + 5 = 'D'.
                bands[static_cast<std::size_t>(x)][static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1u << row);
                inBand[static_cast<std::size_t>(c)] = true;
            }
        // "-" moves down to the next band. It is written before each band but the first, so none
        // trails after the picture.
        if (top > 0) out += '-';
        bool first = true;
        for (int c = 0; c < ColourCount; ++c) {
            if (!inBand[static_cast<std::size_t>(c)]) continue;
            // "$" returns to the left edge of the same band, so the next colour adds its pixels to
            // those already drawn.
            if (!first) out += '$';
            first = false;
            out += "#" + std::to_string(c);
            // The sixels of this colour, without the empty ones at the end.
            int last = width - 1;
            while (last >= 0 && bands[static_cast<std::size_t>(last)][static_cast<std::size_t>(c)] == 0) --last;
            // 0 differs from any real sixel, the lowest being '?', so the first column always
            // starts a new run.
            char runSixel = 0;
            int runLength = 0;
            for (int x = 0; x <= last; ++x) {
                char sixel =
                    static_cast<char>(SixelZero + bands[static_cast<std::size_t>(x)][static_cast<std::size_t>(c)]);
                if (sixel == runSixel) {
                    ++runLength;
                    continue;
                }
                appendRun(out, runSixel, runLength);
                runSixel = sixel;
                runLength = 1;
            }
            // The loop writes a run when the sixel changes, so the last run is still pending here.
            appendRun(out, runSixel, runLength);
        }
    }
    out += "\x1b\\";
    return out;
}

std::string encodeSixel(const GraphicsScreen& graphics) {
    return encodeSixel(graphics.pixels(), GraphicsScreen::Width, GraphicsScreen::Height);
}

CellPicture renderCells(const GraphicsScreen& graphics, int columns, int rows) {
    CellPicture picture;
    picture.columns = std::max(columns, 0);
    picture.rows = std::max(rows, 0);
    picture.cells.assign(static_cast<std::size_t>(picture.columns) * static_cast<std::size_t>(picture.rows), {});
    // This return also protects the divisions in `span`, whose dot counts would be zero with no
    // columns or rows.
    if (picture.cells.empty()) return picture;
    const long dotsWide = 2L * picture.columns, dotsHigh = 4L * picture.rows;
    // The pixels a dot covers: [from(d), from(d + 1)), at least one.
    auto span = [](long dot, long dots, long pixels) {
        long first = dot * pixels / dots;
        // Taking at least one pixel matters when there are more dots than pixels: with 160 dots
        // over 100 pixels, dots 0 and 1 both cover pixel 0. Without it dot 0 would cover nothing.
        long end = std::max(first + 1, (dot + 1) * pixels / dots);
        return std::pair<long, long>{first, std::min(end, pixels)};
    };
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < picture.columns; ++column) {
            unsigned bits = 0;
            std::array<int, ColourCount> weight{};
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    auto [x0, x1] = span(2L * column + dx, dotsWide, GraphicsScreen::Width);
                    auto [y0, y1] = span(4L * row + dy, dotsHigh, GraphicsScreen::Height);
                    bool on = false;
                    for (long y = y0; y < y1; ++y)
                        for (long x = x0; x < x1; ++x) {
                            int c = graphics.pixel(static_cast<int>(x), static_cast<int>(y));
                            // Colour 0 is background: it lights no dot and has no say in the
                            // cell's colour.
                            if (c == 0) continue;
                            on = true;
                            // A cell has one colour for its eight dots, so the pixels vote.
                            // Colours 9 to 15 count four times: 3 pixels of colour 12 weigh 12 and
                            // beat 10 pixels of colour 7.
                            weight[static_cast<std::size_t>(c)] += c >= 9 ? 4 : 1;
                        }
                    if (on) bits |= BrailleBit[dy][dx];
                }
            PictureCell& cell =
                picture.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) +
                              static_cast<std::size_t>(column)];
            if (bits == 0) continue;
            cell.glyph = braille(bits);
            // On a tie max_element returns the first, so the lower colour number wins.
            cell.colour = static_cast<int>(std::max_element(weight.begin(), weight.end()) - weight.begin());
        }
    for (const GraphicsText& text : graphics.texts()) {
        // Text positions count from 1 in characters of 8 by 16 pixels. Row 3 starts at pixel 32;
        // on a screen 480 high shown in 24 rows that is 32 * 24 / 480, cell row 1.
        long row = (text.row - 1) * 16L * picture.rows / GraphicsScreen::Height;
        long column = (text.column - 1) * 8L * picture.columns / GraphicsScreen::Width;
        if (row < 0 || row >= picture.rows) continue;
        // The cells under the text's pixels are cleared first, so that no
        // dots of the drawn letters stand beside the characters.
        long lastPixel = (text.column - 1 + static_cast<long>(text.text.size())) * 8L - 1;
        // On a fine grid the drawn letters cover more cells than the characters need. Five letters
        // at column 1 end at pixel 39; with 160 columns over 640 pixels, cells 0 to 9 are cleared
        // and 0 to 4 filled.
        long lastColumn = std::min<long>(lastPixel * picture.columns / GraphicsScreen::Width, picture.columns - 1);
        for (long c = std::max(column, 0L); c <= lastColumn; ++c)
            picture.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) +
                          static_cast<std::size_t>(c)] = {};
        for (char ch : text.text) {
            // Each character takes one cell whatever the scale, so on a coarse grid a text can run
            // past its drawn width; it is cut at the right edge, not wrapped.
            if (column < 0 || column >= picture.columns) break;
            PictureCell& cell =
                picture.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) +
                              static_cast<std::size_t>(column)];
            // The cast keeps characters above 127 from turning negative where char is signed.
            cell.glyph = cp437ToUnicode(static_cast<std::uint8_t>(ch));
            cell.colour = text.colour;
            ++column;
        }
    }
    return picture;
}

}  // namespace gestiva
