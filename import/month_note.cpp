// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/month_note.h"

#include "import/readable_description.h"
#include "platform/cp437.h"

namespace gestiva::importer {

namespace {

constexpr char NoBreakSpace = '\xFF';  // its byte in code page 437

// Without the cast, where char is signed, an accented letter (a byte above 127) would be negative,
// count as a control character and become a blank.
bool blankInNote(char c) { return c == ',' || c == NoBreakSpace || static_cast<unsigned char>(c) < 32; }

void dropTrailingBlanks(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::string noteOfDescription(std::string_view description) {
    const std::string text = utf8ToCp437(readableDescription(description));
    std::string note;
    note.reserve(text.size());
    for (char c : text) {
        if (blankInNote(c)) c = ' ';
        if (c == ' ' && (note.empty() || note.back() == ' ')) continue;
        // Skipping leaves the note empty, so further quotes and blanks at the start go too: `"
        // "ab` gives `ab`.
        if (c == '"' && note.empty()) continue;
        note.push_back(c);
    }
    dropTrailingBlanks(note);
    if (note.size() > MaxNoteLength) {
        note.resize(MaxNoteLength);
        // The cut may fall just after a blank between two words.
        dropTrailingBlanks(note);
    }
    return note;
}

}  // namespace gestiva::importer
