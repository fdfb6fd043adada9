// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialogue case: the files a program starts from, the keys pressed in
// one or more segments, and what the screen, the printer and the files
// must hold after each segment. The format is described in README.md.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scripted.h"

namespace gestiva::golden {

struct Expectation {
    enum class Kind {
        Row,        // expect row R: "text"          the whole row (trailing blanks dropped)
        RowBegins,  // expect row R begins: "text"
        Rows,       // expect rows R-S: block        one block line per row
        At,         // expect at R,C: "text"         the cells from column C on
        Cell,       // expect cell R,C: fg N bg N    colours (and char "x")
        ScreenHas,  // expect screen has: "text"
        ScreenLacks,
        Columns,  // expect columns: N
        Labels,   // expect labels: shown | hidden     the function-key label line
        Printer,  // expect printer: block         every byte sent
        File,     // expect file NAME: block; "expect file NAME (end mark optional):" allows a last Ctrl-Z
        NoFile,   // expect no file NAME
        End,      // expect end: InputExhausted | Returned [code] | Break | Replaced NAME | Unhandled N
    };
    Kind kind = Kind::Row;
    int line = 0;  // in the case file
    int row = 0, lastRow = 0, column = 0;
    int fg = -1, bg = -1;
    std::string text;               // screen text as UTF-8, or bytes for printer and file
    std::vector<std::string> rows;  // Rows
    std::string name;               // file name, or the program a Replaced end names
    RunEnd end = RunEnd::Returned;
    int number = 0;  // exit code or error number of an End
    bool numberGiven = false;
    bool endMarkOptional = false;  // File: a last Ctrl-Z (byte 26) is allowed
};

struct Checkpoint {
    std::string keys;   // this segment's keys only
    std::string label;  // optional, for messages
    int line = 0;
    std::vector<Expectation> expectations;
};

struct StartFile {
    std::string name;  // "GEN.ASC" in the current directory, "A:NAME" on a drive
    std::string bytes;
};

struct DialogueCase {
    std::string program;  // REGMESE, CONTIGEN, BANCA, SINTESI, AVVIO, TROVAOP
    std::vector<StartFile> files;
    std::vector<Checkpoint> checkpoints;
    // "disagreement: ..." marks a case whose program is known to depart
    // from the described dialogue: its failures skip the test, and a run
    // where everything holds fails, so that the mark is taken away.
    std::string disagreement;
};

// Parses a case file. Throws std::invalid_argument naming the line on any
// fault in the case itself.
DialogueCase parseDialogueCase(const std::string& text);
DialogueCase loadDialogueCase(const std::filesystem::path& path);

}  // namespace gestiva::golden
