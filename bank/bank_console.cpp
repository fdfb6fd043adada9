// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/bank_console.h"

#include <limits>

#include "common/bank_numbers.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace gestiva::bank {

// Lays out the bank's text on the machine's screen and reads typed lines back as text or numbers.
// Printing goes from the cursor onward, and a prompt is usually printed first, with readLine or
// readNumberLine then adding its own "? " after it. The reply goes through textItem, which cuts it
// at commas, and numberItem turns one item into a value. Screen, keyboard and bell all belong to
// the Machine, so the cursor position is the state these methods share: each starts where the one
// before left off.
TextScreen& BankConsole::screen() { return machine_.screen(); }

void BankConsole::print(std::string_view text) { machine_.screen().print(text); }

void BankConsole::line(std::string_view text) {
    machine_.screen().print(text);
    machine_.screen().newline();
}

void BankConsole::dashes() { line(std::string(79, '-')); }

void BankConsole::heading(std::string_view title) {
    clear();
    line();
    line(title);
    dashes();
    line();
}

void BankConsole::at(int column) {
    TextScreen& s = machine_.screen();
    s.locate(s.cursorRow(), column);
}

void BankConsole::up(int rows) {
    for (int i = 0; i < rows; ++i) machine_.screen().cursorUp();
}

void BankConsole::clear() { machine_.screen().clear(); }

void BankConsole::bell() { machine_.bell(); }

std::uint8_t BankConsole::waitChar() {
    Key k = machine_.waitKey();
    return k.isChar() ? k.ch : 0;
}

std::uint8_t BankConsole::waitCharEchoed() {
    std::uint8_t c = waitChar();
    // Control characters are not printed, but the row is ended for every key, so callers can count
    // on the cursor standing one row lower.
    if (c >= 32) print(std::string(1, static_cast<char>(c)));
    machine_.screen().newline();
    return c;
}

void BankConsole::keyPause() { (void)machine_.waitKeyPress(); }

BankConsole::Place BankConsole::nextPlace(Place p) const {
    // Columns count from 1: on 80 columns, {5, 80} is followed by {6, 1}. The row may run past the
    // last text row; the caller corrects it for scrolling.
    if (p.column < machine_.screen().columns()) return {p.row, p.column + 1};
    return {p.row + 1, 1};
}

void BankConsole::eraseLast(std::vector<Place>& places, std::string& text) {
    // There must be at least one character to take back. The cursor is placed twice because
    // printing the blank moves it on, and the next character has to go into the erased cell.
    Place p = places.back();
    places.pop_back();
    text.pop_back();
    TextScreen& s = machine_.screen();
    s.locate(p.row, p.column);
    s.print(" ");
    s.locate(p.row, p.column);
}

std::string BankConsole::readLine() {
    TextScreen& s = machine_.screen();
    // Kept as a local for the whole call, so it lasts until the line is returned.
    const ShownCursor cursor(s);
    // Where each typed character stands, so that it can be taken back even
    // after the line has wrapped or scrolled the screen.
    Place next{s.cursorRow(), s.cursorColumn()};
    s.print("? ");
    // Two steps, one for each cell of "? ", so that the first typed character is recorded where it
    // is shown.
    next = nextPlace(nextPlace(next));
    std::string text;
    std::vector<Place> places;
    for (;;) {
        Key k = machine_.waitKey();
        if (k.code == KeyCode::Left || k.isChar(ch::Backspace)) {
            if (!text.empty()) {
                // Taken before eraseLast removes the place: the freed cell is where the next
                // character goes.
                next = places.back();
                eraseLast(places, text);
            }
        } else if (k.isChar(ch::Esc)) {
            // The first place has to be saved before the loop below empties the list.
            if (!text.empty()) next = places.front();
            while (!text.empty()) eraseLast(places, text);
        } else if (k.isChar(ch::Enter)) {
            s.newline();
            return text;
        } else if (k.isChar()) {
            // The notes hold codes 32 to 126 only: an accented letter is
            // written as on a typewriter ("a'" for the a with grave accent).
            for (char c : cp437ToAscii(k.ch)) {
                // Leaves only the inner loop. At 255 characters further letters are ignored, while
                // Backspace, Esc and Enter still work.
                if (text.size() >= MaxLineLength) break;
                if (next.row > s.lastTextRow()) {
                    // This character scrolls the screen: everything moves up.
                    for (Place& p : places) --p.row;
                    // With a last text row of 24, a next place of {25, 1} becomes {24, 1}, and
                    // characters recorded on row 24 are now found on row 23.
                    next.row = s.lastTextRow();
                }
                // text and places grow and shrink together, one place for each character;
                // eraseLast relies on it.
                text.push_back(c);
                places.push_back(next);
                s.print(std::string(1, c));
                next = nextPlace(next);
            }
        }
    }
}

std::string BankConsole::readNumberLine() {
    TextScreen& s = machine_.screen();
    std::size_t hintLength = 0;  // of the hint shown on the row below, if any
    for (;;) {
        // Taken anew on each pass, since a refused reply may have scrolled the screen and moved
        // the prompt.
        Place start{s.cursorRow(), s.cursorColumn()};
        const std::string reply = readLine();
        // The cells of "? " and the reply; Enter may have scrolled them up.
        std::vector<Place> cells{start};
        for (std::size_t i = 1; i < 2 + reply.size(); ++i) cells.push_back(nextPlace(cells.back()));
        // Enter should leave the cursor one row below the last cell; any shortfall is the number
        // of rows scrolled. If "2,5" is typed on row 24 and the cursor is still on row 24
        // afterwards, 24 + 1 - 24 = 1, so the cells are really on row 23.
        const int scrolled = cells.back().row + 1 - s.cursorRow();
        for (Place& p : cells) p.row -= scrolled;
        start = cells.front();
        const int hintRow = start.row + 1;
        const std::optional<std::string> mended = decimalCommaMended(reply);
        if (!mended) {
            // The hint goes; a reply that runs onto its row keeps its cells.
            if (hintLength != 0 && cells.back().row == start.row) {
                // The caller goes on printing from where Enter left the cursor, so erasing the
                // hint must not move it.
                const Place after{s.cursorRow(), s.cursorColumn()};
                s.locate(hintRow, 1);
                s.print(std::string(hintLength, ' '));
                s.locate(after.row, after.column);
            }
            return reply;
        }
        for (const Place& p : cells) {
            s.locate(p.row, p.column);
            s.print(" ");
        }
        // A new hint can be shorter than the old one: after "(12.5)", printing "(2.5)" alone would
        // leave a stray bracket.
        if (hintLength != 0) {
            s.locate(hintRow, 1);
            s.print(std::string(hintLength, ' '));
        }
        const std::string hint = "Usa il punto per i decimali (" + *mended + ")";
        s.locate(hintRow, 1);
        s.print(hint);
        hintLength = hint.size();
        // Back at the prompt's own cell, so that the next readLine prints its "? " exactly over
        // the erased one.
        s.locate(start.row, start.column);
    }
}

void BankConsole::closingPause() {
    line();
    dashes();
    line("Finito!");
    line();
    line("PREMI UN TASTO");
    keyPause();
    bell();
    machine_.busyPause(50);
}

void BankConsole::nothingInMemory() {
    line("Non \x8A presente nessun file in memoria");
    closingPause();
}

// Skips `index` commas, then cuts at the next one: item 1 of "5, 12" starts after the comma and
// gives "12". Blanks at the end of an item are kept, and an item of blanks alone comes back empty,
// just like a missing one.
std::string textItem(std::string_view line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    std::size_t end = line.find(',', start);
    std::string_view item = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::size_t first = item.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string{} : std::string(item.substr(first));
}

std::optional<std::string> decimalCommaMended(std::string_view line) {
    // Only the first comma counts, and digits must touch it on both sides: "2,5" gives "2.5",
    // while "2, 5" and "2," give nothing. The length test comes first, so that the character after
    // the comma can be read.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma + 1 >= line.size()) return std::nullopt;
    const std::string first = textItem(line);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (first.empty() || !digit(first.back()) || !digit(line[comma + 1])) return std::nullopt;
    // The first item must be a number and nothing else ("2" or "-2", not "x2").
    std::size_t i = first[0] == '-' || first[0] == '+' ? 1 : 0;
    for (; i < first.size(); ++i)
        if (!digit(first[i]) && first[i] != '.') return std::nullopt;
    std::string mended(line);
    mended[comma] = '.';
    return mended;
}

std::string valueDateMended(std::string_view reply) {
    std::string mended(reply);
    // A reply that already has a comma is left alone, so "1,3" passes through unchanged.
    if (reply.find(',') != std::string_view::npos) return mended;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t at = reply.find_first_of("/-");
    // A mark at either end has no digit on both sides; this also keeps the two reads below within
    // the text, and leaves "-1" as it is.
    if (at == std::string_view::npos || at == 0 || at + 1 >= reply.size()) return mended;
    if (!digit(reply[at - 1]) || !digit(reply[at + 1])) return mended;
    mended[at] = ',';
    return mended;
}

float numberItem(std::string_view line, std::size_t index) {
    const std::string item = textItem(line, index);
    try {
        return numberValue(item);
    } catch (const RunError& e) {
        // Other errors go on to the caller; only an overflow is turned into a value.
        if (e.number() != err::NumberOverflow) throw;
        // A typed number beyond single precision is held as the largest
        // value of its sign, which every range check then refuses.
        const bool negative =
            item.find_first_not_of(' ') != std::string::npos && item[item.find_first_not_of(' ')] == '-';
        return negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    }
}

}  // namespace gestiva::bank
