// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogue-case runner: one test per case file. With file arguments it
// runs those cases (CTest starts it once per case); without, every case of
// the cases folder and its program folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bank/program.h"
#include "charteditor/program.h"
#include "finder/finder.h"
#include "launcher/launcher.h"
#include "ledger/program.h"
#include "platform/cp437.h"
#include "platform/scripted.h"
#include "summary/summary.h"
#include "tests/golden/case_text.h"
#include "tests/golden/dialogue_case.h"

namespace gestiva::golden {
namespace {

// Plays dialogue cases against the programs and reports the outcome through GoogleTest. main()
// gathers the case paths and registers a GoldenCase for each, whose body calls runCase(). That
// loads the case, looks the program up by name and, for each checkpoint, sets up a new
// ScriptedRun, writes the start files, feeds the keys and runs the program. check() then compares
// one expectation at a time with the finished run and returns a text, empty when it holds. The
// texts of all checkpoints are joined into one report, which ends as a failure or, for a marked
// disagreement, as a skip.
ProgramFn programNamed(const std::string& name) {
    static const std::map<std::string, ProgramFn> programs = {
        {"REGMESE", ledger::run},  {"CONTIGEN", charteditor::run}, {"BANCA", bank::run},
        {"SINTESI", summary::run}, {"AVVIO", launcher::run},       {"TROVAOP", finder::run},
    };
    auto it = programs.find(name);
    return it == programs.end() ? nullptr : it->second;
}

const char* endName(RunEnd end) {
    switch (end) {
        case RunEnd::Returned: return "Returned";
        case RunEnd::InputExhausted: return "InputExhausted";
        case RunEnd::Break: return "Break";
        case RunEnd::Replaced: return "Replaced";
        case RunEnd::Unhandled: return "Unhandled";
    }
    return "?";
}

// Adds the one detail that belongs to the kind of end: exit code 3 gives "Returned 3", while a
// Break or exhausted input stands alone.
std::string describe(const RunResult& r) {
    std::string s = endName(r.end);
    if (r.end == RunEnd::Replaced) s += " " + r.replacedBy;
    if (r.end == RunEnd::Returned) s += " " + std::to_string(r.exitCode);
    if (r.end == RunEnd::Unhandled) s += " " + std::to_string(r.errorNumber);
    return s;
}

// "A:NAME" lives in the folder of drive A, a bare name in the current one.
std::filesystem::path placeOf(const ScriptedRun& run, const std::string& name) {
    // The drive letter may be in lower case: "a:X" goes to the folder of drive A as "X". A bare
    // "A:" is too short to count as a drive name with a file.
    if (name.size() > 2 && name[1] == ':')
        return run.driveDir(static_cast<char>(std::toupper(name[0]))) / name.substr(2);
    return run.dir() / name;
}

// Binary mode keeps CR LF and Ctrl-Z as they are in the file. A file that cannot be opened reads
// as empty, so callers must test that it exists.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, with no translation of line ends. The stream closes on return, so
// the bytes are written out before the program starts.
void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The cells of row r from column c on, `count` of them, as UTF-8.
std::string cellsUtf8(const TextScreen& screen, int r, int c, std::size_t count) {
    // The row is cut while it is still in code page 437, where one byte is one cell; in UTF-8 a
    // line-drawing character takes three bytes and offsets would no longer match columns.
    std::string cp = screen.rowText(r);
    std::size_t from = static_cast<std::size_t>(c - 1);
    // Columns count from 1, so column 5 is offset 4. A start beyond the row gives an empty text
    // here, where substr would throw.
    if (from >= cp.size()) return {};
    return cp437ToUtf8(cp.substr(from, count));
}

// Checks one expectation; returns the failure text, empty when it holds.
std::string check(const Expectation& e, ScriptedRun& run, const RunResult& result, bool& showScreen) {
    using Kind = Expectation::Kind;
    // showScreen is set by kinds whose message says little about the rest of the screen, and is
    // not reset here; runCase() clears it for each checkpoint and prints the screen once.
    const TextScreen& screen = run.screen();
    switch (e.kind) {
        case Kind::Row: {
            std::string actual = run.row(e.row);
            if (actual == e.text) return {};
            showScreen = true;
            return "row " + std::to_string(e.row) + "\n  expected: " + quote(e.text) + "\n  actual:   " + quote(actual);
        }
        case Kind::RowBegins: {
            std::string actual = run.row(e.row);
            // compare shortens its range to the row's length, so a row shorter than the expected
            // text counts as a mismatch and does not throw.
            if (actual.compare(0, e.text.size(), e.text) == 0) return {};
            showScreen = true;
            return "row " + std::to_string(e.row) + " begins\n  expected: " + quote(e.text) +
                   "...\n  actual:   " + quote(actual);
        }
        case Kind::Rows: {
            std::vector<std::string> actual;
            for (int r = e.row; r <= e.lastRow; ++r) actual.push_back(run.row(r));
            if (actual == e.rows) return {};
            return "rows " + std::to_string(e.row) + "-" + std::to_string(e.lastRow) + " (- expected, + actual)\n" +
                   lineDiff(e.rows, actual);
        }
        case Kind::At: {
            // The number of cells is the length in code page 437, not in UTF-8: "──" is six bytes
            // of UTF-8 but two cells.
            std::size_t count = utf8ToCp437(e.text).size();
            std::string actual = cellsUtf8(screen, e.row, e.column, count);
            if (actual == e.text) return {};
            showScreen = true;
            return "text at " + std::to_string(e.row) + "," + std::to_string(e.column) +
                   "\n  expected: " + quote(e.text) + "\n  actual:   " + quote(actual);
        }
        case Kind::Cell: {
            const Cell& cell = screen.cell(e.row, e.column);
            std::string ch = cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
            // Attributes the case left out are still -1 or empty and pass. "fg 7" alone checks the
            // foreground and ignores the background and the character.
            bool ok =
                (e.fg < 0 || cell.fg == e.fg) && (e.bg < 0 || cell.bg == e.bg) && (e.text.empty() || ch == e.text);
            if (ok) return {};
            std::string expected,
                actual = "fg " + std::to_string(cell.fg) + " bg " + std::to_string(cell.bg) + " char " + quote(ch);
            // Lists just the attributes the case named, while the actual side shows all three.
            if (e.fg >= 0) expected += "fg " + std::to_string(e.fg) + " ";
            if (e.bg >= 0) expected += "bg " + std::to_string(e.bg) + " ";
            if (!e.text.empty()) expected += "char " + quote(e.text);
            return "cell " + std::to_string(e.row) + "," + std::to_string(e.column) + "\n  expected: " + expected +
                   "\n  actual:   " + actual;
        }
        case Kind::ScreenHas:
        case Kind::ScreenLacks: {
            bool has = run.screenText().find(e.text) != std::string::npos;
            // One search serves both kinds: the expectation holds when finding the text agrees
            // with wanting it. For "screen lacks" a text not found gives false == false.
            if (has == (e.kind == Kind::ScreenHas)) return {};
            showScreen = true;
            return std::string("the screen ") + (has ? "holds " : "lacks ") + quote(e.text);
        }
        case Kind::Columns:
            if (screen.columns() == e.number) return {};
            return "columns: expected " + std::to_string(e.number) + ", actual " + std::to_string(screen.columns());
        case Kind::Labels: {
            bool shown = run.machine().keyboard().labelsShown();
            // The parser stores 1 for "shown" and 0 for "hidden".
            if (shown == (e.number == 1)) return {};
            return std::string("the key-label line is ") + (shown ? "shown" : "hidden");
        }
        case Kind::Printer: {
            std::string actual = run.printed();
            // The comparison is on the raw bytes; the block notation is used just to make the
            // difference readable.
            if (actual == e.text) return {};
            return "printer bytes (- expected, + actual)\n" +
                   lineDiff(bytesAsBlockLines(e.text), bytesAsBlockLines(actual));
        }
        case Kind::File: {
            auto p = placeOf(run, e.name);
            // Must come before reading, since a missing file reads as empty and would match an
            // empty block.
            if (!std::filesystem::exists(p)) return "file " + e.name + " does not exist";
            std::string actual = readBytes(p);
            // Takes at most one Ctrl-Z off the actual bytes, and leaves it when the expected text
            // ends with one too. Expected "A\r\n" thus matches "A\r\n\x1A", and an expected end
            // mark must still be there.
            if (e.endMarkOptional && !actual.empty() && actual.back() == '\x1A' &&
                (e.text.empty() || e.text.back() != '\x1A'))
                actual.pop_back();
            if (actual == e.text) return {};
            return "file " + e.name + " (- expected, + actual)\n" +
                   lineDiff(bytesAsBlockLines(e.text), bytesAsBlockLines(actual));
        }
        case Kind::NoFile:
            if (!std::filesystem::exists(placeOf(run, e.name))) return {};
            return "file " + e.name + " exists";
        case Kind::End: {
            bool ok = result.end == e.end;
            // Name and number are looked at after the kinds agree, since they mean something just
            // for certain ends.
            if (ok && e.end == RunEnd::Replaced) ok = result.replacedBy == e.name;
            if (ok && e.numberGiven)
                ok = (e.end == RunEnd::Unhandled ? result.errorNumber : result.exitCode) == e.number;
            if (ok) return {};
            std::string expected = endName(e.end);
            if (e.end == RunEnd::Replaced) expected += " " + e.name;
            if (e.numberGiven) expected += " " + std::to_string(e.number);
            showScreen = true;
            return "end\n  expected: " + expected + "\n  actual:   " + describe(result);
        }
    }
    return "unknown expectation";
}

void runCase(const std::filesystem::path& path) {
    DialogueCase dialogue;
    try {
        dialogue = loadDialogueCase(path);
    } catch (const std::exception& e) {
        // FAIL() returns from runCase(), so a case that did not load is not run. This comes before
        // the disagreement mark is consulted, so the mark does not excuse a broken case.
        FAIL() << path.filename().string() << ": " << e.what();
    }
    ProgramFn program = programNamed(dialogue.program);
    ASSERT_NE(program, nullptr) << path.filename().string() << ": unknown program " << dialogue.program;

    // Runs are deterministic, so each checkpoint runs the program afresh
    // with every key up to it.
    std::string keys, allFailures;
    for (std::size_t n = 0; n < dialogue.checkpoints.size(); ++n) {
        const Checkpoint& cp = dialogue.checkpoints[n];
        // Segments "A" and "B" give runs with "A" and then "AB".
        keys += cp.keys;
        ScriptedRun run;
        // Each run gets its start files again, before the program starts, so a file changed in the
        // run for one checkpoint begins the next with its original bytes.
        for (const StartFile& f : dialogue.files) writeBytes(placeOf(run, f.name), f.bytes);
        run.keys(keys);
        RunResult result = run.run(program);

        bool showScreen = false;
        std::string failures;
        for (const Expectation& e : cp.expectations) {
            // A failure does not end the loop, so one report shows what else is wrong at the same
            // checkpoint.
            std::string why = check(e, run, result, showScreen);
            if (!why.empty()) failures += path.filename().string() + ":" + std::to_string(e.line) + ": " + why + "\n";
        }
        if (failures.empty()) continue;
        std::string where = "checkpoint " + std::to_string(n + 1) + (cp.label.empty() ? "" : " (" + cp.label + ")") +
                            ", keys \"" + keys + "\", run ended " + describe(result) + "\n";
        if (showScreen) {
            failures += "screen (row|text):\n";
            for (int r = 1; r <= TextScreen::Rows; ++r) {
                std::string number = std::to_string(r);
                // Pads the row number to two places: 5 gives " 5|" and 12 gives "12|". The min
                // keeps the unsigned subtraction from wrapping round if a number had three digits.
                failures +=
                    std::string(2 - std::min<std::size_t>(2, number.size()), ' ') + number + "|" + run.row(r) + "\n";
            }
        }
        allFailures += where + failures;
    }
    if (!dialogue.disagreement.empty()) {
        if (allFailures.empty())
            FAIL() << path.filename().string() << " is marked as a known disagreement (" << dialogue.disagreement
                   << ") but every expectation holds: take the mark away.";
        // GTEST_SKIP() returns, so the failures appear in the skip message and ADD_FAILURE() is
        // not reached.
        GTEST_SKIP() << "known disagreement: " << dialogue.disagreement << "\n" << allFailures;
    }
    if (!allFailures.empty()) ADD_FAILURE() << allFailures;
}

std::string testName(const std::filesystem::path& path) {
    std::string name = path.stem().string();
    // Makes the file stem fit for a test name: "main-menu.dlg" gives "main_menu". The cast is
    // needed because isalnum is undefined for negative char values, such as bytes of an accented
    // letter.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Written as a class instead of with the TEST macro, because the cases are known at run time and
// each object carries its own path.
class GoldenCase : public ::testing::Test {
public:
    explicit GoldenCase(std::filesystem::path path) : path_(std::move(path)) {}
    void TestBody() override { runCase(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace
}  // namespace gestiva::golden

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    std::vector<fs::path> cases;
    // InitGoogleTest has already taken its own flags out of argv, so what remains are case paths.
    // They keep the order given.
    for (int i = 1; i < argc; ++i) cases.emplace_back(argv[i]);
    if (cases.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(GOLDEN_CASES_DIR))
            if (entry.path().extension() == ".dlg") cases.push_back(entry.path());
        // A directory is walked in no specified order; sorting makes the order of the tests
        // repeatable.
        std::sort(cases.begin(), cases.end());
    }
    // The factory lambda is called later, inside RUN_ALL_TESTS(), so it holds a copy of the path.
    // GoogleTest takes the fixture type from its return type and deletes the object after the
    // test.
    for (const fs::path& p : cases) {
        ::testing::RegisterTest("Golden", gestiva::golden::testName(p).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [p]() -> gestiva::golden::GoldenCase* { return new gestiva::golden::GoldenCase(p); });
    }
    return RUN_ALL_TESTS();
}
