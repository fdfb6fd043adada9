// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace gestiva {

// Keeps the grid of cells and a cursor counted from 1, while the arrays count from 0. print is the
// main path: control bytes move the cursor or ring the bell, and other bytes go through put, which
// calls newline when a wrap is pending; newline steps down or scrolls. Methods that change cells
// or move the cursor call touch first, so the output hook runs before the change and can stop it
// by throwing.
TextScreen::TextScreen() {
    for (auto& row : cells_) row.fill(Cell{});
}

void TextScreen::touch() {
    if (hook_) hook_();
    ++generation_;
}

void TextScreen::setColumns(int columns) {
    touch();
    columns_ = (columns == 40) ? 40 : 80;
    for (auto& row : cells_) row.fill(Cell{' ', fg_, bg_});
    row_ = col_ = 1;
    pendingWrap_ = false;
}

// Numbers out of range wrap round instead of failing: foreground 33 becomes 1 and background 17
// becomes 1.
void TextScreen::color(int fg, int bg) {
    fg_ = static_cast<std::uint8_t>(fg & 31);
    bg_ = static_cast<std::uint8_t>(bg & 15);
}

void TextScreen::foreground(int fg) { fg_ = static_cast<std::uint8_t>(fg & 31); }

void TextScreen::locate(int row, int column) {
    touch();
    row_ = std::clamp(row, 1, Rows);
    col_ = std::clamp(column, 1, columns_);
    pendingWrap_ = false;
}

void TextScreen::cursorUp() {
    touch();
    if (row_ > 1) --row_;
    pendingWrap_ = false;
}

void TextScreen::scrollUp() {
    int last = lastTextRow();
    // Saved before the loop overwrites it, so that the scroll hook can still read the row.
    scrolledOff_ = cells_[0];
    for (int r = 1; r < last; ++r) cells_[static_cast<std::size_t>(r - 1)] = cells_[static_cast<std::size_t>(r)];
    cells_[static_cast<std::size_t>(last - 1)].fill(Cell{' ', fg_, bg_});
    if (scrollHook_) {
        scrollHook_();
        ++generation_;  // what follows is new to a front end that drew in the hook
    }
}

void TextScreen::newline() {
    touch();
    pendingWrap_ = false;
    col_ = 1;
    int last = lastTextRow();
    if (row_ < last) {
        ++row_;
    } else {
        scrollUp();
        // The cursor can stand on row 25 while that row is reserved, since locate allows it; this
        // brings it back to row 24.
        row_ = last;
    }
}

// The wrap waits for the next character, so filling column 80 of the last row does not scroll by
// itself. A line end after a full row clears the pending wrap and moves down one row, not two.
void TextScreen::put(std::uint8_t c) {
    if (pendingWrap_) newline();
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(col_ - 1)] = Cell{c, fg_, bg_};
    if (col_ >= columns_)
        pendingWrap_ = true;
    else
        ++col_;
}

void TextScreen::print(std::string_view text) {
    if (text.empty()) return;
    touch();
    for (char raw : text) {
        auto c = static_cast<std::uint8_t>(raw);
        switch (c) {
            case 7: bell(); break;
            case 10:
            case 13: newline(); break;
            case 28:  // cursor right
                pendingWrap_ = false;
                if (col_ < columns_) ++col_;
                break;
            case 29:  // cursor left
                pendingWrap_ = false;
                if (col_ > 1) --col_;
                break;
            case 30: cursorUp(); break;
            case 31:  // cursor down
                pendingWrap_ = false;
                if (row_ < lastTextRow()) ++row_;
                break;
            default: put(c); break;
        }
    }
}

void TextScreen::clear() {
    touch();
    for (int r = 1; r <= lastTextRow(); ++r) cells_[static_cast<std::size_t>(r - 1)].fill(Cell{' ', fg_, bg_});
    row_ = col_ = 1;
    pendingWrap_ = false;
}

void TextScreen::setBottomRowReserved(bool reserved) {
    touch();
    // Once released, the row is ordinary text again, so the old labels are wiped.
    if (bottomReserved_ && !reserved) cells_[Rows - 1].fill(Cell{' ', fg_, bg_});
    bottomReserved_ = reserved;
    // Moves the cursor off the row just reserved, where the next print would overwrite the labels.
    if (reserved && row_ == Rows) row_ = Rows - 1;
}

void TextScreen::setBottomRowText(std::string_view text, int fg, int bg) {
    if (!bottomReserved_) return;
    touch();
    auto& row = cells_[Rows - 1];
    // Runs over all 80 cells even at width 40, so nothing old stays in the unused half; short text
    // is padded with blanks and long text cut at the width.
    for (int c = 0; c < MaxColumns; ++c) {
        auto ch = (c < columns_ && static_cast<std::size_t>(c) < text.size())
                      ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)])
                      : std::uint8_t{' '};
        row[static_cast<std::size_t>(c)] = Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
    }
}

const Cell& TextScreen::cell(int row, int column) const {
    // Static, because the method returns a reference that must outlive the call.
    static const Cell blank{};
    if (row < 1 || row > Rows || column < 1 || column > columns_) return blank;
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TextScreen::rowText(int row) const {
    std::string out;
    if (row < 1 || row > Rows) return out;
    for (int c = 0; c < columns_; ++c)
        out.push_back(static_cast<char>(cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c)].ch));
    return out;
}

std::string TextScreen::rowUtf8(int row) const {
    std::string text = rowText(row);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return cp437ToUtf8(text);
}

std::string TextScreen::dump() const {
    std::string out;
    for (int r = 1; r <= Rows; ++r) {
        out += rowUtf8(r);
        out += '\n';
    }
    return out;
}

}  // namespace gestiva
