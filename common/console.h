// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console conventions every program of the suite but the bank program
// shares: the frame of a function, the key pause, yes/no questions, typed
// lines, one-key menu choices and busy pauses. All of them work on the
// machine's text screen and keyboard and leave the colours as they say.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace gestiva {

// The most characters a typed line takes.
inline constexpr std::size_t MaxTypedLength = 255;

// Asked before a save replaces a file that another program has changed
// since this one loaded or saved it (two people at work in one folder).
inline constexpr std::string_view ChangedFileQuestion =
    "Il file e' stato cambiato da un altro programma: lo sostituisco (S/N) ? ";

// The palette names (colour::LightGrey, ...) come with the text screen
// (platform/screen.h).

// The frame every ledger function draws first: clears the screen, border
// blue, an empty line, one blank, the 78-character title bar in yellow on
// brown and a line end, then light grey on blue and two empty lines. With
// help lines: each one and a line end, then two more empty lines.
void showFunctionFrame(Machine& m, std::string_view titleBar, std::span<const std::string_view> helpLines = {});

// The key pause: busy pause of 200, the bar "PREMI UN TASTO PER PROSEGUIRE"
// (80 characters, light red on magenta) at the cursor, one key taken and
// thrown away, then light grey on blue and the bar's row blanked, the
// cursor at column 1 of that row.
void keyPause(Machine& m);

// Prints `prompt` at the cursor in the current colours, waits for one key,
// echoes its character in bright white, ends the line and sets light grey.
// Yes only for "S" or "s"; every other key (Enter and Esc included) is no.
// Control characters are not echoed.
bool askYesNo(Machine& m, std::string_view prompt);

// A one-key menu choice: the key and its numeric value.
struct MenuChoice {
    Key key;          // the key as read
    std::uint8_t ch;  // its character (0 for a key that is not a character)
    float value;      // numberValue of that one character ("3" -> 3, "x" -> 0)
};
// Waits for one key, echoes its character in bright white (control
// characters are not echoed), ends the line and sets light grey.
MenuChoice readMenuChoice(Machine& m);

// The notice shown when a typed line holds more than one field.
inline constexpr std::string_view TypedLineRefusal = "?Una sola voce, senza virgole: riscrivi";

// Reads a typed line at the cursor and returns its one field. The cursor
// shows where the next character goes while the line is typed. Characters
// are echoed in the current colours; Backspace erases the last one, Esc
// erases all of them; other non-character keys are ignored; at most 255
// characters are taken. Enter ends the line.
// The field: leading blanks skipped; a field beginning with a double quote
// runs to the closing quote (or the end of the line) and the quotes are
// dropped; any other field runs to the first comma or to the end of the
// line and loses its trailing blanks. A line that holds more than one field
// (a comma after an unquoted field, or anything but blanks after a closing
// quote) is refused: a line end, TypedLineRefusal in light cyan (in the
// field's own colours when they are on light grey, where light cyan cannot
// be read) and a line end are printed, the colours are restored and the
// line is typed again from the start of the next row.
// With stayOnLine the cursor stays after the typed text when Enter is
// pressed (the caller prints its own line end); without it Enter moves to
// column 1 of the next row.
std::string readTypedLine(Machine& m, bool stayOnLine);

// The field rule of readTypedLine alone, for a line already typed: the
// field, or nothing when the line holds more than one field.
struct TypedField {
    std::string text;
    bool refused = false;
};
TypedField typedLineField(std::string_view line);

// A busy pause: counting from 1 to `count` (Machine::busyPause).
void busyPause(Machine& m, long count);

}  // namespace gestiva
