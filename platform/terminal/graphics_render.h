// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics screen in a terminal: as a sixel picture at full resolution
// where the terminal shows pixels, otherwise as character cells of braille
// dots in the picture's colours. Only bytes and cells are made here; the
// terminal front end sends them. Also the reader of the terminal's answer
// to the device-attributes query, which tells whether it can show sixels.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gestiva {

class GraphicsScreen;

// A sixel picture (DCS q ... ST) of palette-number pixels, `width` by
// `height`, row by row, in the VGA colours. Only the colours used are
// defined; each band of six rows paints every colour present in it, so the
// picture covers whatever the terminal had behind it.
std::string encodeSixel(std::span<const std::uint8_t> pixels, int width, int height);
std::string encodeSixel(const GraphicsScreen& graphics);

// One character cell of the rendering: a Unicode character and the palette
// colour to show it in, on black.
struct PictureCell {
    char32_t glyph = U' ';
    int colour = 0;
};

struct CellPicture {
    int columns = 0, rows = 0;
    std::vector<PictureCell> cells;                     // row by row
    const PictureCell& at(int row, int column) const {  // from 0
        return cells.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(column));
    }
};

// The screen in `columns` x `rows` cells of 2 x 4 braille dots, stretched to
// fill them. A dot is on when any pixel it covers is not black; a cell takes
// the colour that covers most of it, the bright colours counting four
// times so that thin curves win over the grid. The texts printed on the
// screen are laid over the dots as characters, at the cells where they fall.
CellPicture renderCells(const GraphicsScreen& graphics, int columns, int rows);

}  // namespace gestiva
