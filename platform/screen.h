// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text screen as the programs see it: 25 rows of 80 (or 40) cells, each
// holding a code page 437 byte and its colours. Pure model, no I/O: the
// front ends render it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gestiva {

// The palette: the sixteen colours of a cell by number.
namespace colour {
constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Cyan = 3;
constexpr int Red = 4;
constexpr int Magenta = 5;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int LightBlue = 9;
constexpr int LightGreen = 10;
constexpr int LightCyan = 11;
constexpr int LightRed = 12;
constexpr int LightMagenta = 13;
constexpr int Yellow = 14;
constexpr int BrightWhite = 15;
constexpr int Blinking = 16;  // added to a foreground
}  // namespace colour

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = colour::LightGrey;  // 0-15, +16 blinking
    std::uint8_t bg = colour::Black;      // 0-15
    friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
public:
    static constexpr int Rows = 25;
    static constexpr int MaxColumns = 80;

    TextScreen();

    // Width 80 or 40. Changing the width clears the screen.
    void setColumns(int columns);
    int columns() const { return columns_; }

    // Colours. A foreground alone keeps the background.
    void color(int fg, int bg);
    void foreground(int fg);
    int currentForeground() const { return fg_; }
    int currentBackground() const { return bg_; }
    void setBorder(int colour) { border_ = static_cast<std::uint8_t>(colour & 15); }
    int border() const { return border_; }

    // Cursor, rows and columns counted from 1.
    void locate(int row, int column);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return col_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void cursorUp();  // one row up, same column; stays at row 1

    // Prints code page 437 text at the cursor in the current colours.
    // Character 30 moves the cursor up one row and prints nothing. Text that
    // reaches past the last column continues on the next row; printing
    // below the last text row scrolls the text rows up.
    void print(std::string_view text);
    void newline();  // line end: column 1 of the next row (scrolling if needed)
    void printLine(std::string_view text) {
        print(text);
        newline();
    }

    // Clears the text rows to blanks in the current background and puts the
    // cursor at row 1, column 1. Row 25 is kept when the bottom row is
    // reserved.
    void clear();

    // When reserved, row 25 belongs to the key-label line: it does not
    // scroll and clear() leaves it alone. The label text is drawn there by
    // setBottomRowText while it is reserved.
    void setBottomRowReserved(bool reserved);
    bool bottomRowReserved() const { return bottomReserved_; }
    void setBottomRowText(std::string_view text, int fg, int bg);
    int lastTextRow() const { return bottomReserved_ ? Rows - 1 : Rows; }

    // The bell: counted so that tests can see it; the front end sounds it.
    void bell() { ++bells_; }
    int bellCount() const { return bells_; }

    // Reading the model back.
    const Cell& cell(int row, int column) const;
    // The characters of a row as code page 437 bytes, `columns()` long.
    std::string rowText(int row) const;
    // The same, converted to UTF-8 with trailing blanks dropped.
    std::string rowUtf8(int row) const;
    // Every row as UTF-8, trailing blanks dropped, ended by '\n'.
    std::string dump() const;

    // Called before every change visible on the screen; the machine uses it
    // to end the program at the next output after a keyboard break.
    void setOutputHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // Called each time the text rows have scrolled up by one row; the
    // machine holds scrolling output there when the STOP key was pressed.
    // The row that went off the top is scrolledOffRow() meanwhile.
    void setScrollHook(std::function<void()> hook) { scrollHook_ = std::move(hook); }

    const std::array<Cell, MaxColumns>& scrolledOffRow() const { return scrolledOff_; }

    // Incremented by every change, so front ends can skip redundant redraws.
    std::uint64_t generation() const { return generation_; }

private:
    void put(std::uint8_t c);
    void scrollUp();
    void touch();

    std::array<std::array<Cell, MaxColumns>, Rows> cells_{};
    std::array<Cell, MaxColumns> scrolledOff_{};
    int columns_ = 80;
    int row_ = 1, col_ = 1;
    bool pendingWrap_ = false;  // last column written; the next character wraps
    std::uint8_t fg_ = 7, bg_ = 0, border_ = 0;
    bool cursorVisible_ = true;
    bool bottomReserved_ = false;
    int bells_ = 0;
    std::uint64_t generation_ = 0;
    std::function<void()> hook_;
    std::function<void()> scrollHook_;
};

// Shows the cursor while a line is typed and gives it back the visibility
// it had (hidden again after Enter where the program hides it).
class ShownCursor {
public:
    explicit ShownCursor(TextScreen& screen) : screen_(screen), wasVisible_(screen.cursorVisible()) {
        screen_.setCursorVisible(true);
    }
    ~ShownCursor() { screen_.setCursorVisible(wasVisible_); }
    ShownCursor(const ShownCursor&) = delete;
    ShownCursor& operator=(const ShownCursor&) = delete;

private:
    TextScreen& screen_;
    bool wasVisible_;
};

}  // namespace gestiva
