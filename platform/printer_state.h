// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a dot-matrix printer remembers between print jobs: print quality,
// pitch, print modes, margins, line spacing and form length. A real printer
// keeps them until it is reset (ESC @) or switched off; the emulated
// printer keeps them in a small text file, so that the launcher's printer
// set-up shapes the reports every later program prints. Deleting the file
// is switching the printer off and on again.

#include <filesystem>
#include <string>

namespace gestiva {

// Horizontal positions count 1/120 inch, vertical ones 1/216 inch: the
// units in which every pitch and line spacing of the printer is whole.
constexpr int HorizontalUnitsPerInch = 120;
constexpr int VerticalUnitsPerInch = 216;
// The printable line: 8 inches, 80 columns at 10 characters an inch.
constexpr int CarriageUnits = 8 * HorizontalUnitsPerInch;

struct PrinterState {
    bool letterQuality = false;                       // ESC x 1: near letter quality; ESC x 0: draft
    bool elite = false;                               // ESC M: 12 characters an inch; ESC P: 10
    bool condensed = false;                           // SI / ESC SI: about 17 characters an inch; DC2 ends it
    bool emphasized = false;                          // ESC E / ESC F
    bool doubleStrike = false;                        // ESC G / ESC H
    bool doubleWidth = false;                         // ESC W 1 / ESC W 0
    int leftMarginUnits = 0;                          // ESC l n: where each line starts
    int rightMarginUnits = CarriageUnits;             // ESC Q n: where a line ends and wraps
    int lineSpacingUnits = VerticalUnitsPerInch / 6;  // ESC 2: six lines an inch
    int formLengthUnits = 11 * VerticalUnitsPerInch;  // ESC C: 66 lines of a sixth of an inch

    bool operator==(const PrinterState&) const = default;

    // The width of one character in the current pitch and modes.
    int characterUnits() const;
};

// The state kept in `file`: a printer just switched on when the file is
// missing or cannot be read; unknown or damaged lines are ignored. Only a
// regular file of at most 64 KiB is read, opened without waiting (a FIFO
// or a device there holds no state); anything else is a problem, told in
// `problem` (left empty when the state was read or the file is missing).
PrinterState loadPrinterState(const std::filesystem::path& file, std::string* problem = nullptr);

// Writes the state to a new temporary file beside `file` (opened with
// O_EXCL|O_NOFOLLOW, so no file or link planted there is written through)
// and renames it over the old one, creating the folder when needed.
// Returns false when the state cannot be kept, with the reason in
// `problem`.
bool savePrinterState(const std::filesystem::path& file, const PrinterState& state, std::string* problem = nullptr);

// A state file that cannot be read or written does not stop a print job:
// the job prints with the state it has, and the problem is kept here to
// be told once, on standard error, when the program ends.
void notePrinterStateProblem(const std::string& problem);
// The problems noted, each once, one a line; empty when there were none.
std::string takePrinterStateProblems();

}  // namespace gestiva
