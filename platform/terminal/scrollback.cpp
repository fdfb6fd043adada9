// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/scrollback.h"

#include <algorithm>

namespace gestiva {

// Keeps scrolled-off rows in a ring and cuts pages from those rows followed by the live screen's
// text. Rows are appended until the ring is full; then each new one overwrites the oldest and
// first_ moves on. scrollbackPage() reads them oldest first through row(), and scrollbackMarker()
// words the resulting position.
void Scrollback::add(const ScrolledRow& row) {
    if (rows_.size() < Capacity) {
        rows_.push_back(row);
        return;
    }
    rows_[first_] = row;
    first_ = (first_ + 1) % Capacity;
}

// i must be below size(); an empty history would divide by zero. When full with first_ at 3,
// row(1999) is slot 2, the newest.
const ScrolledRow& Scrollback::row(std::size_t i) const { return rows_[(first_ + i) % rows_.size()]; }

namespace {

ScrolledRow liveRow(const TextScreen& live, int row) {
    ScrolledRow shown;
    shown.columns = live.columns();
    for (int column = 1; column <= live.columns(); ++column)
        shown.cells[static_cast<std::size_t>(column - 1)] = live.cell(row, column);
    return shown;
}

}  // namespace

std::string scrollbackMarker(const ScrollbackPage& page, int width) {
    // An empty page skips the subtraction, which would wrap around in size_t.
    const std::string rows = std::to_string(page.firstRow) + "-" +
                             std::to_string(page.firstRow + (page.rows.empty() ? 0 : page.rows.size() - 1)) + " DI " +
                             std::to_string(page.totalRows);
    const std::string forms[] = {
        " RIGHE SCORSE " + rows + "   Maiusc+PagSu/PagGiu: pagine   un altro tasto: torna ",
        " RIGHE SCORSE " + rows + "  Maiusc+PagSu/PagGiu: pagine  un altro tasto: torna",
        " RIGHE SCORSE " + rows + "  Maiusc+PagSu/PagGiu  un altro tasto: torna",
        " RIGHE " + rows + "  Maiusc+PagSu/PagGiu  altro tasto: torna",
    };
    // The forms run from longest to shortest, so the first that fits wins; their text is ASCII, so
    // bytes equal columns.
    for (const std::string& form : forms)
        if (form.size() <= static_cast<std::size_t>(width)) return form;
    return forms[3].substr(0, static_cast<std::size_t>(width > 0 ? width : 0));
}

ScrollbackPage scrollbackPage(const Scrollback& history, const TextScreen& live, int back, int rows) {
    ScrollbackPage page;
    const std::size_t kept = history.size();
    const std::size_t liveRows = static_cast<std::size_t>(live.lastTextRow());
    page.totalRows = kept + liveRows;
    const std::size_t height = std::min(static_cast<std::size_t>(std::max(rows, 0)), page.totalRows);
    const std::size_t farthest = page.totalRows - height;
    // With 100 kept rows, 25 live ones, rows 24 and back 200, farthest is 101, so behind becomes
    // 101 and top 0.
    const std::size_t behind = std::min(static_cast<std::size_t>(std::max(back, 0)), farthest);
    page.back = static_cast<int>(behind);
    const std::size_t top = page.totalRows - behind - height;
    page.firstRow = top + 1;
    // Strip index kept is live row 1.
    for (std::size_t i = top; i < top + height; ++i)
        page.rows.push_back(i < kept ? history.row(i) : liveRow(live, static_cast<int>(i - kept + 1)));
    return page;
}

}  // namespace gestiva
