// SPDX-License-Identifier: GPL-3.0-or-later
// The rows kept as they scroll off the top, and the pages of them shown
// when the user looks back.

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "platform/terminal/scrollback.h"

namespace gestiva {
namespace {

std::string text(const ScrolledRow& row) {
    std::string out;
    for (int c = 0; c < row.columns; ++c) out += static_cast<char>(row.cells[static_cast<std::size_t>(c)].ch);
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

// Prints `lines` numbered rows on a screen, keeping what scrolls off.
void printRows(TextScreen& screen, Scrollback& history, int lines) {
    screen.setScrollHook([&] {
        ScrolledRow row;
        row.cells = screen.scrolledOffRow();
        row.columns = screen.columns();
        history.add(row);
    });
    for (int i = 1; i <= lines; ++i) screen.printLine("riga " + std::to_string(i));
}

TEST(Scrollback, KeepsTheRowsThatScrolledOffInOrder) {
    TextScreen screen;
    Scrollback history;
    printRows(screen, history, 200);
    // 200 lines and the cursor's empty row: 176 went off the top.
    ASSERT_EQ(history.size(), 176u);
    EXPECT_EQ(text(history.row(0)), "riga 1");
    EXPECT_EQ(text(history.row(175)), "riga 176");
    EXPECT_EQ(screen.rowUtf8(1), "riga 177");
}

TEST(Scrollback, KeepsTheLast2000) {
    TextScreen screen;
    Scrollback history;
    printRows(screen, history, 2500);
    ASSERT_EQ(history.size(), Scrollback::Capacity);
    EXPECT_EQ(text(history.row(0)), "riga 477");  // 2476 went off; the first 476 are gone
    EXPECT_EQ(text(history.row(1999)), "riga 2476");
}

TEST(Scrollback, PagesRunFromTheLiveScreenBackToTheFirstKeptRow) {
    TextScreen screen;
    Scrollback history;
    printRows(screen, history, 200);
    // The strip: 176 kept rows and the 25 live ones.
    ScrollbackPage page = scrollbackPage(history, screen, 24, 24);
    EXPECT_EQ(page.totalRows, 201u);
    ASSERT_EQ(page.rows.size(), 24u);
    EXPECT_EQ(page.firstRow, 154u);
    EXPECT_EQ(text(page.rows.front()), "riga 154");
    EXPECT_EQ(text(page.rows.back()), "riga 177");  // the live screen's first row
    // Far back: clamped to the first page, which shows the first rows.
    page = scrollbackPage(history, screen, 10000, 24);
    EXPECT_EQ(page.firstRow, 1u);
    EXPECT_EQ(page.back, 201 - 24);
    EXPECT_EQ(text(page.rows.front()), "riga 1");
    EXPECT_EQ(text(page.rows.back()), "riga 24");
    // Nothing kept: the live screen itself.
    Scrollback none;
    TextScreen fresh;
    fresh.printLine("sola");
    page = scrollbackPage(none, fresh, 24, 24);
    EXPECT_EQ(page.back, 1);
    EXPECT_EQ(text(page.rows.front()), "sola");
}

TEST(Scrollback, ARowOfTheFortyColumnScreenKeepsItsWidth) {
    TextScreen screen;
    screen.setColumns(40);
    Scrollback history;
    printRows(screen, history, 30);
    ASSERT_FALSE(history.size() == 0);
    EXPECT_EQ(history.row(0).columns, 40);
}

TEST(Scrollback, TheMarkerFitsTheRowWhole) {
    // Whatever the row numbers, the marker ends with its last word within
    // 80 columns; the full form when it fits.
    const struct {
        std::size_t first, shown, total;
    } cases[] = {{1, 24, 30}, {1, 24, 2000}, {1976, 24, 2024}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        ScrollbackPage page;
        page.firstRow = c.first;
        page.totalRows = c.total;
        page.rows.resize(c.shown);
        const std::string marker = scrollbackMarker(page, 80);
        EXPECT_LE(marker.size(), 80u) << marker;
        const std::string rows =
            std::to_string(c.first) + "-" + std::to_string(c.first + c.shown - 1) + " DI " + std::to_string(c.total);
        EXPECT_NE(marker.find(rows), std::string::npos) << marker;
        EXPECT_TRUE(marker.ends_with("tasto: torna") || marker.ends_with("tasto: torna ")) << marker;
    }
    ScrollbackPage page;
    page.firstRow = 1;
    page.rows.resize(24);
    page.totalRows = 30;
    EXPECT_EQ(scrollbackMarker(page, 80),
              " RIGHE SCORSE 1-24 DI 30   Maiusc+PagSu/PagGiu: pagine   un altro tasto: torna ");
    // 2000 rows kept: the full form would end in "tor".
    page.totalRows = 2000;
    EXPECT_EQ(scrollbackMarker(page, 80),
              " RIGHE SCORSE 1-24 DI 2000  Maiusc+PagSu/PagGiu: pagine  un altro tasto: torna");
}

}  // namespace
}  // namespace gestiva
