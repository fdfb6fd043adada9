// SPDX-License-Identifier: GPL-3.0-or-later
// The case notation itself: block bytes, their display, the diff and the
// parsing of checkpoints and faulty cases.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/golden/case_text.h"
#include "tests/golden/dialogue_case.h"

namespace gestiva::golden {
namespace {

// Pins the notation piece by piece before the parser that relies on it. The first two tests
// compare single strings with exact bytes or shown lines, and the diff test compares the whole
// output text. The last two give parseDialogueCase scripts held in string literals, one well
// formed and the others broken.
TEST(CaseFormat, BlockLinesGiveCodePage437BytesAndEscapes) {
    EXPECT_EQ(blockLineBytes("C'è ─┐"), "C'\x8A \xC4\xBF");
    EXPECT_EQ(blockLineBytes(R"( 3 \r 2 \rAffitto\r-500 \r 1500\s)"), " 3 \r 2 \rAffitto\r-500 \r 1500 ");
    // The explicit length keeps the final NUL; built from the literal alone, the string would stop
    // after five bytes.
    EXPECT_EQ(blockLineBytes(R"(\x1Bx1\x1BM\x00)"), std::string("\x1Bx1\x1BM\0", 6));
    EXPECT_EQ(blockLineBytes(R"(a\\b\n\t)"), "a\\b\n\t");
    EXPECT_THROW(blockLineBytes("€"), std::invalid_argument);  // no code page 437 byte
    EXPECT_THROW(blockLineBytes(R"(\q)"), std::invalid_argument);
    EXPECT_THROW(blockLineBytes(R"(\x4)"), std::invalid_argument);
}

TEST(CaseFormat, BytesAreShownInTheBlockNotation) {
    EXPECT_EQ(bytesAsBlockLines("E\r\nCasa  \r\n\x1Bx1\r\n"), (std::vector<std::string>{"E", "Casa\\s\\s", "\\x1Bx1"}));
    EXPECT_EQ(bytesAsBlockLines("\x1Bx1\r\n"), (std::vector<std::string>{"\\x1Bx1"}));
    // No CR LF closes this input, so its one line ends in a backslash, while the lone CR and LF
    // stay inside it as escapes.
    EXPECT_EQ(bytesAsBlockLines("a\rb\n\xC4"), (std::vector<std::string>{"a\\rb\\n─\\"}));
    EXPECT_TRUE(bytesAsBlockLines("").empty());
}

TEST(CaseFormat, DiffMarksExpectedAndActualLines) {
    EXPECT_EQ(lineDiff({"a", "b", "c"}, {"a", "x", "c", "d"}), "  a\n- b\n+ x\n  c\n+ d\n");
    EXPECT_EQ(lineDiff({"a"}, {"a"}), "  a\n");
}

TEST(CaseFormat, KeysAccumulateIntoCheckpoints) {
    DialogueCase c = parseDialogueCase(
        "# comment\n"
        "program: TROVAOP\n"
        "file A:CA992M03.CCA:\n<<<\n 1000\\s\npart\\\nof a line\n>>>\n"
        "expect row 2: \"Mese (numero) =>   \"\n"
        "keys: 3{ENTER}\n"
        "keys: 992{ENTER}{WAIT}1\n"
        "expect end: Returned 0\n"
        "checkpoint: named\n"
        "keys: x\n"
        "expect file GEN.ASC (end mark optional):\n<<<\n>>>\n"
        "expect cell 2,28: fg 14 bg 5 char \" \"\n");
    EXPECT_EQ(c.program, "TROVAOP");
    ASSERT_EQ(c.files.size(), 1u);
    EXPECT_EQ(c.files[0].name, "A:CA992M03.CCA");
    // Each block line gets CR LF, \s keeps a trailing blank, and the backslash after "part" joins
    // the next line with no line end between.
    EXPECT_EQ(c.files[0].bytes, " 1000 \r\npartof a line\r\n");
    // The expectation before any keys opens a checkpoint of its own, the next two keys lines merge
    // into the second, and the checkpoint line starts the third. Asserted, since the lines below
    // index all three.
    ASSERT_EQ(c.checkpoints.size(), 3u);
    EXPECT_EQ(c.checkpoints[0].keys, "");
    // The three blanks before the closing quote in the script are dropped.
    EXPECT_EQ(c.checkpoints[0].expectations[0].text, "Mese (numero) =>");
    EXPECT_EQ(c.checkpoints[1].keys, "3{ENTER}992{ENTER}{WAIT}1");
    EXPECT_EQ(c.checkpoints[1].expectations[0].end, RunEnd::Returned);
    EXPECT_TRUE(c.checkpoints[1].expectations[0].numberGiven);
    EXPECT_EQ(c.checkpoints[2].label, "named");
    const Expectation& file = c.checkpoints[2].expectations[0];
    EXPECT_EQ(file.name, "GEN.ASC");
    EXPECT_TRUE(file.endMarkOptional);
    EXPECT_EQ(file.text, "");
    const Expectation& cell = c.checkpoints[2].expectations[1];
    EXPECT_EQ(cell.fg, 14);
    EXPECT_EQ(cell.bg, 5);
    EXPECT_EQ(cell.text, " ");
}

TEST(CaseFormat, FaultsInACaseNameTheirLine) {
    struct Bad {
        const char* text;
        // Needs only to occur within the exception's text. For a block that never closes, the line
        // number is that of the directive, not of the end of the text.
        const char* message;
    };
    const Bad cases[] = {
        {"program: REGMESE\nexpect rowz 2: \"x\"\n", "line 2: unknown expectation"},
        {"program: REGMESE\nkeys: {F11}\nexpect end: Returned\n", "line 2: unknown key"},
        {"program: REGMESE\nkeys: 1\n", "line 2: keys with no expectation"},
        {"program: REGMESE\nexpect rows 1-2:\n<<<\nonly one\n>>>\n", "line 2: the block holds 1 rows"},
        {"program: REGMESE\nexpect printer:\n<<<\nno end\n", "line 2: block without its closing"},
        {"program: REGMESE\nexpect end: Returned\nfile GEN.ASC:\n<<<\n>>>\n", "line 3: start files come before"},
        {"expect end: Returned\n", "no program"},
    };
    for (const Bad& bad : cases) {
        try {
            parseDialogueCase(bad.text);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gestiva::golden
