// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bank program's own console conventions: printing line by line from
// the cursor, the "? " line reader, text and number items of a typed line,
// cursor up, one-key waits and the closing pause that ends every function.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace gestiva {
class Machine;
class TextScreen;
}  // namespace gestiva

namespace gestiva::bank {

class BankConsole {
public:
    explicit BankConsole(Machine& machine) : machine_(machine) {}

    Machine& machine() { return machine_; }
    TextScreen& screen();

    void print(std::string_view text);
    // Prints the text (possibly none) and ends the line.
    void line(std::string_view text = {});
    // 79 characters "-" on their own line.
    void dashes();
    // The heading every function starts with: the screen cleared, an empty
    // line, the title, a line of dashes and an empty line.
    void heading(std::string_view title);
    // Places the cursor at `column` of the current row.
    void at(int column);
    // Moves the cursor up, keeping its column; at row 1 it stays.
    void up(int rows = 1);
    void clear();
    void bell();

    // Waits for one key without showing it; the character it types, or 0
    // for a key that types none.
    std::uint8_t waitChar();
    // Waits for one key, prints its character and ends the line.
    std::uint8_t waitCharEchoed();
    // A key pause ("PREMI UN TASTO"): any key ends it, a function key too.
    void keyPause();

    // Prints "? " and reads a typed line, the cursor shown: characters 32 to
    // 126 are added and shown (up to 255), an accented letter in its
    // typewriter form ("a'"), other letters without their marks; Backspace and the left arrow take the last one
    // back, Esc takes them all back, Enter ends the line and moves the
    // cursor to the start of the next row.
    std::string readLine();

    // readLine at a prompt that takes one number. A number typed with a
    // decimal comma ("2,5"), whose first item would be read as 2, is
    // refused: the row below says "Usa il punto per i decimali (2.5)" and
    // the line is read again at the same place, the refused reply erased.
    // The hint is erased once a reply is taken.
    std::string readNumberLine();

    // The closing pause of every function: a line of dashes, "Finito!",
    // "PREMI UN TASTO", a key, the bell and a short pause.
    void closingPause();
    // How a function that needs an account ends when none is in memory:
    // "Non \x8A presente nessun file in memoria" and the closing pause.
    void nothingInMemory();

    static constexpr std::size_t MaxLineLength = 255;

private:
    struct Place {
        int row;
        int column;
    };
    Place nextPlace(Place p) const;
    void eraseLast(std::vector<Place>& places, std::string& text);

    Machine& machine_;
};

// Item `index` (0 for the first) of a typed line: items are separated by
// commas; blanks at an item's start are skipped. Missing items are empty.
std::string textItem(std::string_view line, std::size_t index = 0);

// A value date typed as "1/3" or "1-3", its day and month apart by a "/"
// or a "-" instead of the comma: the reply with the comma ("1,3"). Any
// other reply is given back as it is.
std::string valueDateMended(std::string_view reply);

// For a reply whose first item is a number followed by a comma and digits
// ("26,5"): the reply with that comma made a point ("26.5"); otherwise
// nothing.
std::optional<std::string> decimalCommaMended(std::string_view line);

// The same item taken as a number (0 when it holds none; the largest
// single-precision value of its sign when it is beyond that range).
float numberItem(std::string_view line, std::size_t index = 0);

}  // namespace gestiva::bank
