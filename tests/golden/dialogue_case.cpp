// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/golden/dialogue_case.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/keys.h"
#include "tests/golden/case_text.h"

namespace gestiva::golden {

namespace {

using Kind = Expectation::Kind;

// Reads the text of a dialogue case into a DialogueCase. The Parser constructor cuts the text into
// lines; parse() walks them with the cursor next_ and hands those that are neither blank nor
// comments to directive(), which picks a branch by prefix. Branches that take a block move the
// same cursor past its closing mark, so parse() goes on with the line after it. Keys, labels and
// expectations gather in the last checkpoint, and a new one opens when keys or a label follow
// expectations. The case is returned once the closing checks in parse() have passed.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Cuts blanks at both ends but leaves tabs alone. A text of nothing but blanks gives an empty
// string, which callers test to find a missing value.
std::string trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// Leading blanks stay, since they fix the column of the text after them. For a line of blanks the
// search gives npos and the erase starts at 0, leaving an empty string.
std::string withoutTrailingBlanks(std::string s) {
    std::size_t e = s.find_last_not_of(' ');
    s.erase(e == std::string::npos ? 0 : e + 1);
    return s;
}

class Parser {
public:
    explicit Parser(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline cuts at LF alone, so a case saved with CR LF would keep a CR on its lines
            // and the exact comparisons with "<<<" and ">>>" would fail.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(line);
        }
    }

    DialogueCase parse() {
        while (next_ < lines_.size()) {
            lineNo_ = static_cast<int>(next_) + 1;
            const std::string line = lines_[next_++];
            std::string t = trimmed(line);
            // Block lines are consumed by blockLines() and do not pass here, so an empty line or a
            // "#" inside a block is content.
            if (t.empty() || t[0] == '#') continue;
            try {
                directive(line);
            } catch (const std::invalid_argument& e) {
                fail(e.what());
            }
        }
        if (case_.program.empty()) fail("no program: line");
        if (case_.checkpoints.empty()) fail("nothing is expected");
        for (const auto& cp : case_.checkpoints)
            if (cp.expectations.empty()) {
                // The message then names the line that opened the checkpoint, not the last line of
                // the case.
                lineNo_ = cp.line;
                fail("keys with no expectation after them");
            }
        return case_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("line " + std::to_string(lineNo_) + ": " + what);
    }

    void directive(const std::string& line) {
        if (startsWith(line, "program:")) {
            case_.program = trimmed(line.substr(8));
        } else if (startsWith(line, "file ")) {
            // Start files belong to the whole case, not to one checkpoint, so they cannot be
            // introduced between segments.
            if (!case_.checkpoints.empty()) fail("start files come before the keys and expectations");
            std::string name = nameBeforeColon(line.substr(5));
            case_.files.push_back({name, block()});
        } else if (startsWith(line, "keys:")) {
            std::string script = line.substr(5);
            // One blank after the colon is layout; further blanks belong to the script, so "keys:
            // A" gives " A".
            if (!script.empty() && script[0] == ' ') script.erase(0, 1);
            checkKeys(script);
            // Keys lines in a row extend the same segment; the first one after an expectation
            // starts the next. The sequence keys, keys, expect, keys makes two checkpoints.
            if (case_.checkpoints.empty() || !case_.checkpoints.back().expectations.empty()) newCheckpoint();
            case_.checkpoints.back().keys += script;
        } else if (startsWith(line, "disagreement:")) {
            case_.disagreement = trimmed(line.substr(13));
            if (case_.disagreement.empty()) fail("a disagreement says what differs");
        } else if (startsWith(line, "checkpoint:")) {
            // A label opens the checkpoint that the following keys line then joins, because no
            // expectation has been added in between.
            if (case_.checkpoints.empty() || !case_.checkpoints.back().expectations.empty()) newCheckpoint();
            case_.checkpoints.back().label = trimmed(line.substr(11));
        } else if (startsWith(line, "expect ")) {
            // Expectations ahead of any keys get a checkpoint with an empty script, which checks
            // what the program does before input.
            if (case_.checkpoints.empty()) newCheckpoint();
            Expectation e = expectation(line.substr(7));
            e.line = lineNo_;
            case_.checkpoints.back().expectations.push_back(std::move(e));
        } else {
            fail("unknown line: " + line);
        }
    }

    void newCheckpoint() {
        Checkpoint cp;
        cp.line = lineNo_;
        case_.checkpoints.push_back(cp);
    }

    // Works on a copy with the {WAIT} marks taken out, so parseKeyScript sees just the rest; the
    // stored script keeps them.
    static void checkKeys(const std::string& script) {
        std::string plain = script;
        for (std::size_t at; (at = plain.find("{WAIT}")) != std::string::npos;) plain.erase(at, 6);
        parseKeyScript(plain);  // throws on an unknown key name
    }

    std::string nameBeforeColon(const std::string& rest) {
        // "NAME:" ends the line; a drive prefix "A:" may come first.
        std::string t = trimmed(rest);
        // Just the final colon is removed, so "A:GEN.ASC:" gives "A:GEN.ASC".
        if (t.empty() || t.back() != ':') fail("a file line ends with ':'");
        t.pop_back();
        if (t.empty()) fail("a file needs a name");
        return t;
    }

    // The lines between "<<<" and ">>>", as bytes: each line ends with
    // CR LF unless it ends with a lone "\".
    std::string block() {
        std::vector<std::string> raw = blockLines();
        std::string bytes;
        for (std::string l : raw) {
            std::size_t slashes = 0;
            while (slashes < l.size() && l[l.size() - 1 - slashes] == '\\') ++slashes;
            // Backslashes at the line end pair up as escaped ones, and an odd one left over is the
            // join mark. Two give one backslash and a CR LF; three give one backslash and no CR
            // LF. The mark is dropped first so that blockLineBytes does not take it for an
            // unfinished escape.
            bool joined = slashes % 2 == 1;
            if (joined) l.pop_back();
            bytes += blockLineBytes(l);
            if (!joined) bytes += "\r\n";
        }
        return bytes;
    }

    std::vector<std::string> blockLines() {
        // The opening mark must be the very next line and stand alone, without blanks or a comment
        // before it. An empty block is allowed and gives no lines.
        if (next_ >= lines_.size() || lines_[next_] != "<<<") fail("a block starting with <<< must follow");
        ++next_;
        std::vector<std::string> raw;
        for (;;) {
            if (next_ >= lines_.size()) fail("block without its closing >>>");
            const std::string& l = lines_[next_++];
            if (l == ">>>") return raw;
            raw.push_back(l);
        }
    }

    // A double-quoted text with \" and \\ escapes; `rest` gets what follows.
    std::string quoted(std::string_view s, std::string* rest = nullptr) {
        std::string t = trimmed(s);
        if (t.empty() || t[0] != '"') fail("a text in double quotes is expected");
        std::string out;
        std::size_t i = 1;
        for (; i < t.size() && t[i] != '"'; ++i) {
            // Skips the backslash so that the escaped character is copied and cannot end the text.
            // Other backslashes are copied as they stand: \n stays two characters here.
            if (t[i] == '\\' && i + 1 < t.size() && (t[i + 1] == '"' || t[i + 1] == '\\')) ++i;
            out += t[i];
        }
        if (i >= t.size()) fail("unclosed double quote");
        std::string after = trimmed(t.substr(i + 1));
        if (rest)
            *rest = after;
        else if (!after.empty())
            fail("unexpected text after the quotes: " + after);
        blockLineBytes(out);  // every character must be on the code page
        return out;
    }

    static int number(const std::string& s) {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        // stoi stops at the first character that is not a digit, so "12x" would pass as 12 without
        // this test. The method is static and knows no line number; the catch in parse() adds it.
        if (used != s.size()) throw std::invalid_argument("not a number: " + s);
        return v;
    }

    // "R,C" or "R" before the colon of an expect line.
    void position(const std::string& s, Expectation& e) {
        std::size_t comma = s.find(',');
        // Without a comma, substr gets npos as its length and takes the whole text, so "5" is read
        // as a row and the column stays 0.
        e.row = number(trimmed(s.substr(0, comma)));
        if (comma != std::string::npos) e.column = number(trimmed(s.substr(comma + 1)));
        if (e.row < 1 || e.row > TextScreen::Rows || (comma != std::string::npos && (e.column < 1 || e.column > 80)))
            fail("position outside the screen");
    }

    Expectation expectation(const std::string& what) {
        Expectation e;
        std::size_t colon = what.find(':');
        // Handled ahead of the colon test, because this form has no closing colon and a colon in
        // it belongs to a drive.
        if (startsWith(what, "no file ")) {
            e.kind = Kind::NoFile;
            e.name = trimmed(what.substr(8));
            return e;
        }
        if (colon == std::string::npos) fail("an expect line needs a ':'");
        // The head ends at the first colon. For "file A:X:" it is "file A", enough to choose the
        // branch but not to give the name.
        std::string head = trimmed(what.substr(0, colon));
        std::string value = what.substr(colon + 1);
        if (startsWith(head, "file ")) {
            // The name may hold a drive colon: the colon ending the head is the last one.
            std::size_t last = what.rfind(':');
            e.kind = Kind::File;
            e.name = trimmed(what.substr(5, last - 5));
            const std::string optional = " (end mark optional)";
            // The name must be longer than the mark, so the mark alone is taken as a name.
            // "GEN.ASC (end mark optional)" becomes "GEN.ASC" with the flag set.
            if (e.name.size() > optional.size() && e.name.substr(e.name.size() - optional.size()) == optional) {
                e.endMarkOptional = true;
                e.name = trimmed(e.name.substr(0, e.name.size() - optional.size()));
            }
            if (!trimmed(what.substr(last + 1)).empty()) fail("a file expectation is a block");
            e.text = block();
        } else if (head == "printer") {
            if (!trimmed(value).empty()) fail("a printer expectation is a block");
            e.kind = Kind::Printer;
            e.text = block();
        } else if (startsWith(head, "rows ")) {
            e.kind = Kind::Rows;
            std::string range = trimmed(head.substr(5));
            std::size_t dash = range.find('-');
            if (dash == std::string::npos) fail("rows R-S");
            e.row = number(trimmed(range.substr(0, dash)));
            e.lastRow = number(trimmed(range.substr(dash + 1)));
            if (e.row < 1 || e.lastRow > TextScreen::Rows || e.lastRow < e.row) fail("row range outside the screen");
            for (const std::string& l : blockLines()) {
                // Called for its exception alone; the line is stored as UTF-8 text, the form in
                // which rows are compared.
                blockLineBytes(l);
                e.rows.push_back(withoutTrailingBlanks(l));
            }
            // Both ends count: rows 3-7 need 5 lines.
            if (static_cast<int>(e.rows.size()) != e.lastRow - e.row + 1)
                fail("the block holds " + std::to_string(e.rows.size()) + " rows for a range of " +
                     std::to_string(e.lastRow - e.row + 1));
        } else if (startsWith(head, "row ")) {
            std::string pos = trimmed(head.substr(4));
            e.kind = Kind::Row;
            if (pos.size() > 7 && pos.substr(pos.size() - 7) == " begins") {
                e.kind = Kind::RowBegins;
                pos = trimmed(pos.substr(0, pos.size() - 7));
            }
            position(pos, e);
            e.text = quoted(value);
            // A row given by its beginning keeps its trailing blanks, since they are part of the
            // text to match.
            if (e.kind == Kind::Row) e.text = withoutTrailingBlanks(e.text);
        } else if (startsWith(head, "at ")) {
            e.kind = Kind::At;
            position(head.substr(3), e);
            e.text = quoted(value);
        } else if (startsWith(head, "cell ")) {
            e.kind = Kind::Cell;
            position(head.substr(5), e);
            std::istringstream words(value);
            for (std::string w; words >> w;) {
                std::string v;
                if (!(words >> v)) fail("cell: fg N bg N char \"x\"");
                if (w == "fg")
                    e.fg = number(v);
                else if (w == "bg")
                    e.bg = number(v);
                else if (w == "char") {
                    // The >> operator stops at a blank, so a quoted blank reaches v as a single
                    // quote mark. Adding the rest of the line restores it, which is why char must
                    // be the last attribute.
                    std::string restOfLine;
                    std::getline(words, restOfLine);
                    e.text = quoted(v + restOfLine);
                    break;
                } else
                    fail("cell: unknown attribute " + w);
            }
        } else if (head == "screen has" || head == "screen lacks") {
            e.kind = head == "screen has" ? Kind::ScreenHas : Kind::ScreenLacks;
            e.text = quoted(value);
        } else if (head == "columns") {
            e.kind = Kind::Columns;
            e.number = number(trimmed(value));
        } else if (head == "labels") {
            e.kind = Kind::Labels;
            std::string v = trimmed(value);
            if (v != "shown" && v != "hidden") fail("labels: shown or hidden");
            e.number = v == "shown" ? 1 : 0;
        } else if (head == "end") {
            e.kind = Kind::End;
            std::istringstream words(value);
            std::string how, detail;
            words >> how >> detail;
            if (how == "InputExhausted")
                e.end = RunEnd::InputExhausted;
            else if (how == "Returned")
                e.end = RunEnd::Returned;
            else if (how == "Break")
                e.end = RunEnd::Break;
            else if (how == "Replaced")
                e.end = RunEnd::Replaced;
            else if (how == "Unhandled")
                e.end = RunEnd::Unhandled;
            else
                fail("unknown end: " + how);
            if (e.end == RunEnd::Replaced) {
                if (detail.empty()) fail("Replaced names the program started");
                e.name = detail;
            } else if (!detail.empty()) {
                e.number = number(detail);
                // Tells "Returned" without a code, which accepts any code, from "Returned 0",
                // since number is 0 in both.
                e.numberGiven = true;
            }
        } else {
            fail("unknown expectation: " + head);
        }
        return e;
    }

    std::vector<std::string> lines_;
    // Index of the first unread line, shared by parse() and blockLines().
    std::size_t next_ = 0;
    int lineNo_ = 0;
    DialogueCase case_;
};

}  // namespace

DialogueCase parseDialogueCase(const std::string& text) { return Parser(text).parse(); }

DialogueCase loadDialogueCase(const std::filesystem::path& path) {
    // Binary mode hands the bytes over unchanged; the Parser deals with CR LF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + path.string());
    return parseDialogueCase(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace gestiva::golden
