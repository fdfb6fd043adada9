// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated dot-matrix printer: it takes the byte stream the programs
// send (code page 437 text, CR, LF, FF and the Epson ESC/P control codes)
// and lays it out on pages the way that printer put it on paper. The pages
// are then drawn as PDF or written as plain text (printed_pages.h).
//
// Codes acted on: CR, LF (which also returns the carriage), VT, FF, HT (tab
// stops every eight columns), BS; SI and ESC SI (condensed), DC2 and ESC
// DC2 (condensed off), SO / ESC SO and DC4 (double width for one line);
// ESC @ (reset), ESC x (letter quality), ESC M / ESC P (12 / 10 characters
// an inch), ESC ! (master select), ESC E / F and ESC G / H (emphasized,
// double strike: printed bold), ESC W (double width), ESC l / ESC Q (left
// and right margin), ESC 0 / 1 / 2 / 3 / A (line spacing), ESC J (feed
// now), ESC C (form length), ESC $ (absolute position). NUL, BEL and DEL
// are ignored. Codes the emulation has no use for (bit images, character
// tables, underline, italics, tab lists, extended commands) are read whole
// with their parameter bytes and skipped, so that these are never printed
// as text; any other ESC c is two bytes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_state.h"

namespace gestiva {

// Characters printed one after another on one line in one pitch and weight.
struct PrintedRun {
    int xUnits = 0;           // from the left end of the printable line, 1/120 inch
    int yUnits = 0;           // from the top of the form, 1/216 inch
    int characterUnits = 12;  // width of each character, 1/120 inch
    bool bold = false;        // emphasized or double-strike
    bool letterQuality = false;
    std::u32string text;
};

struct PrintedPage {
    std::vector<PrintedRun> runs;
    bool blank() const { return runs.empty(); }
};

// The pages of one print job and the form length they were printed on.
struct PrintedPages {
    std::vector<PrintedPage> pages;
    int formLengthUnits = 11 * VerticalUnitsPerInch;
    bool empty() const { return pages.empty(); }
};

class PrinterEmulator {
public:
    // A job starts at the top of a new sheet with what the printer remembers.
    explicit PrinterEmulator(PrinterState state);

    // Takes the next bytes of the job. A control sequence may be split over
    // two calls.
    void feed(std::string_view bytes);

    // What the printer remembers now.
    const PrinterState& state() const { return state_; }
    // The pages printed so far; a sheet that got no ink at the end is not a page.
    PrintedPages pages() const;

private:
    void control(unsigned char c);
    void escape(std::string_view sequence);
    void print(char32_t c);
    void lineFeed(int units);
    void formFeed();
    void reset();

    PrinterState state_;
    bool oneLineDoubleWidth_ = false;  // SO: double width until the line ends
    int xUnits_ = 0;
    int yUnits_ = 0;
    std::vector<PrintedPage> pages_;
    std::string sequence_;  // an escape sequence not yet complete
};

}  // namespace gestiva
