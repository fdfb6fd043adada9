// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/console.h"

#include <string>
#include <vector>

#include "common/numbers.h"

namespace gestiva {

namespace {

// Carries on the text dialogue with the user: output goes to the machine's screen and answers come
// from its keyboard one key at a time. Questions answered with a single key show it through
// echoKey, which also ends the line and resets the foreground. Typed lines are collected in
// readTypedLine, which keeps the text and the screen place of each character side by side, then
// hands the finished line to typedLineField; a refused line starts the collection again.
bool isShownCharacter(const Key& k) { return k.isChar() && k.ch >= 32; }

// Echoes a key's character in bright white, ends the line, light grey.
void echoKey(Machine& m, const Key& k) {
    TextScreen& s = m.screen();
    s.foreground(colour::BrightWhite);
    if (isShownCharacter(k)) s.print(std::string(1, static_cast<char>(k.ch)));
    s.newline();
    s.foreground(colour::LightGrey);
}

// Where each typed character stands on the screen, so that Backspace can
// blank it again, also across a row end or after the screen scrolled.
struct Place {
    int row;
    int column;
};

}  // namespace

void showFunctionFrame(Machine& m, std::string_view titleBar, std::span<const std::string_view> helpLines) {
    TextScreen& s = m.screen();
    s.clear();
    s.setBorder(colour::Blue);
    s.newline();
    s.print(" ");
    s.color(colour::Yellow, colour::Brown);
    s.print(titleBar);
    s.newline();
    s.color(colour::LightGrey, colour::Blue);
    s.newline();
    s.newline();
    if (!helpLines.empty()) {
        for (std::string_view line : helpLines) s.printLine(line);
        s.newline();
        s.newline();
    }
}

void keyPause(Machine& m) {
    TextScreen& s = m.screen();
    m.busyPause(200);
    s.color(colour::LightRed, colour::Magenta);
    s.print("                          PREMI UN TASTO PER PROSEGUIRE                         ");
    (void)m.waitKeyPress();
    s.color(colour::LightGrey, colour::Blue);
    const int row = s.cursorRow();
    s.locate(row, 1);
    // The blanks move the cursor along the row, so it has to be put back to column 1 afterwards.
    s.print(std::string(static_cast<std::size_t>(s.columns()), ' '));
    s.locate(row, 1);
}

bool askYesNo(Machine& m, std::string_view prompt) {
    m.screen().print(prompt);
    const Key k = m.waitKey();
    echoKey(m, k);
    return k.isChar('S') || k.isChar('s');
}

MenuChoice readMenuChoice(Machine& m) {
    const Key k = m.waitKey();
    echoKey(m, k);
    // The value starts at 0 and stays there for a key that is not a character, so value alone does
    // not tell such a key from "0" or "x"; key and ch do.
    MenuChoice choice{k, k.isChar() ? k.ch : std::uint8_t{0}, 0.0f};
    if (k.isChar()) choice.value = numberValue(std::string(1, static_cast<char>(k.ch)));
    return choice;
}

TypedField typedLineField(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    TypedField field;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        // Without a closing quote the whole rest is the field, commas and trailing blanks
        // included, and the line is not refused.
        if (close == std::string_view::npos) {
            field.text = std::string(line.substr(i + 1));
            return field;
        }
        field.text = std::string(line.substr(i + 1, close - i - 1));
        for (std::size_t j = close + 1; j < line.size(); ++j)
            if (line[j] != ' ') field.refused = true;
        return field;
    }
    const std::size_t comma = line.find(',', i);
    // The text before the comma is still filled in, so a caller must look at refused first: Cassa
    // , 5 gives "Cassa" with refused set.
    if (comma != std::string_view::npos) field.refused = true;
    std::string_view text = line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    field.text = std::string(text);
    return field;
}

std::string readTypedLine(Machine& m, bool stayOnLine) {
    TextScreen& s = m.screen();
    // Declared outside the loop, so it lasts through every retyping until the function returns.
    const ShownCursor cursor(s);
    for (;;) {
        std::string line;
        std::vector<Place> places;
        // Must not run on an empty line. Both line and places lose their last entry, which keeps
        // them the same length.
        auto erase = [&] {
            const Place p = places.back();
            places.pop_back();
            line.pop_back();
            if (p.row < 1) return;  // scrolled off the top
            s.locate(p.row, p.column);
            s.print(" ");
            s.locate(p.row, p.column);
        };
        for (;;) {
            const Key k = m.waitKey();
            if (k.isChar(ch::Enter)) break;
            if (k.isChar(ch::Backspace)) {
                if (!line.empty()) erase();
            } else if (k.isChar(ch::Esc)) {
                while (!line.empty()) erase();
            } else if (isShownCharacter(k) && line.size() < MaxTypedLength) {
                // Taken before printing, because printing moves the cursor.
                const int row = s.cursorRow(), column = s.cursorColumn();
                s.print(std::string(1, static_cast<char>(k.ch)));
                Place p{row, column};
                if (s.cursorColumn() < column) {
                    // The character went to the start of the next row; when
                    // that scrolled the screen, every earlier place moved up.
                    p = Place{s.cursorRow(), 1};
                    // If the cursor stood at row 25, column 80 and is now at row 25, column 2, the
                    // screen moved up: the new place is row 25, column 1, and the earlier ones go
                    // from row 25 to 24.
                    if (s.cursorRow() == row)
                        for (Place& q : places) --q.row;
                }
                places.push_back(p);
                line.push_back(static_cast<char>(k.ch));
            }
        }
        TypedField field = typedLineField(line);
        if (!field.refused) {
            if (!stayOnLine) s.newline();
            return field.text;
        }
        // Kept so that the line typed again has the same colours as the first, whatever the notice
        // used.
        const int fg = s.currentForeground(), bg = s.currentBackground();
        s.newline();
        // Light cyan cannot be read on the light grey of the ledger's
        // entry fields; there the notice keeps the field's own colours.
        if (bg != colour::LightGrey) s.foreground(colour::LightCyan);
        s.print(TypedLineRefusal);
        s.newline();
        s.color(fg, bg);
    }
}

void busyPause(Machine& m, long count) { m.busyPause(count); }

}  // namespace gestiva
