// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

// Keys are scripted, one console helper is called, and then its result, the screen and the keys
// left over are compared. The leftover count shows whether a helper took just its own keys, and
// the cursor shows where the next output will go. Colours are checked as well, because the helpers
// switch them for echoes, refusals and bars. A helper that runs out of keys throws InputExhausted
// and leaves its waiting screen to be looked at.
TEST(AskYesNo, OnlySMeansYes) {
    const struct {
        const char* keys;
        bool yes;
    } cases[] = {
        {"s", true}, {"S", true}, {"N", false}, {"n", false}, {"{ENTER}", false}, {"{ESC}", false}, {"x", false},
    };
    for (const auto& c : cases) {
        ScriptedRun run;
        run.keys(c.keys);
        run.keys("z");  // a key left over: the question is not asked again
        run.machine().screen().color(7, 1);
        EXPECT_EQ(askYesNo(run.machine(), "Stampo (S/N) ? "), c.yes) << c.keys;
        EXPECT_EQ(run.frontEnd().keysLeft(), 1u) << c.keys;
        EXPECT_EQ(run.screen().cursorRow(), 2) << c.keys;
        // The echo is printed in colour 15, so the caller's 7 has to be put back afterwards.
        EXPECT_EQ(run.screen().currentForeground(), 7);
    }
    ScriptedRun run;
    run.keys("s");
    askYesNo(run.machine(), "Stampo (S/N) ? ");
    EXPECT_EQ(run.row(1), "Stampo (S/N) ? s");
    // The question fills 15 columns, so the echoed key stands in column 16.
    EXPECT_EQ(run.screen().cell(1, 16).fg, 15);  // the echo in bright white
}

TEST(MenuChoice, ValueOfTheKey) {
    ScriptedRun run;
    run.keys("3x");
    MenuChoice c = readMenuChoice(run.machine());
    EXPECT_EQ(c.value, 3.0f);
    EXPECT_EQ(c.ch, '3');
    EXPECT_EQ(run.row(1), "3");
    c = readMenuChoice(run.machine());
    // A key that is no digit gives the value 0, so a caller that must tell "x" from "0" needs the
    // ch field.
    EXPECT_EQ(c.value, 0.0f);
    // Each choice ends its row after the echo, so two choices leave the cursor on row 3.
    EXPECT_EQ(run.screen().cursorRow(), 3);
}

TEST(TypedLine, OneField) {
    const struct {
        // Quotes keep blanks and commas, and a missing closing quote is accepted. {ESC} empties
        // what was typed so far, and {LEFT} has no effect on the text.
        const char* typed;
        const char* text;
    } cases[] = {
        {"  abc  ", "abc"},
        {"\"a,b\"", "a,b"},
        {"", ""},
        {"   ", ""},
        {"\" x \"", " x "},
        {"\"open", "open"},
        {"ab{BS}{BS}cd", "cd"},
        {"abc{ESC}de", "de"},
        {"1{LEFT}2", "12"},
        {"\"q\"  ", "q"},
    };
    for (const auto& c : cases) {
        ScriptedRun run;
        run.keys(std::string(c.typed) + "{ENTER}");
        EXPECT_EQ(readTypedLine(run.machine(), false), c.text) << c.typed;
        EXPECT_EQ(run.frontEnd().keysLeft(), 0u);
    }
}

TEST(TypedLine, MoreThanOneFieldIsTypedAgain) {
    // Anything behind the first field is refused: a second field, an empty one after a comma, or
    // text after a closing quote.
    for (const char* typed : {"abc, def", "abc,", "\"a\",b", "\"a\" b"}) {
        ScriptedRun run;
        run.keys(std::string(typed) + "{ENTER}ok{ENTER}");
        run.machine().screen().color(15, 1);
        EXPECT_EQ(readTypedLine(run.machine(), false), "ok") << typed;
        // The refused text stays on row 1, the refusal takes row 2 and the new typing starts on
        // row 3.
        EXPECT_EQ(run.row(2), std::string(TypedLineRefusal)) << typed;
        EXPECT_EQ(run.screen().cell(2, 1).fg, 11);
        EXPECT_EQ(run.row(3), "ok");
        EXPECT_EQ(run.screen().cell(3, 1).fg, 15);  // typed again in the same colour
    }
}

TEST(TypedLine, StayOnLineAndEcho) {
    ScriptedRun run;
    TextScreen& s = run.machine().screen();
    s.print("Mese (numero) => ");
    s.foreground(15);
    run.keys("12{ENTER}");
    EXPECT_EQ(readTypedLine(run.machine(), true), "12");
    EXPECT_EQ(run.row(1), "Mese (numero) => 12");
    EXPECT_EQ(s.cursorRow(), 1);
    // With true the cursor stays behind the text: 17 columns of prompt and 2 typed digits put it
    // at column 20.
    EXPECT_EQ(s.cursorColumn(), 20);
    EXPECT_EQ(s.cell(1, 18).fg, 15);
    run.keys("7{ENTER}");
    EXPECT_EQ(readTypedLine(run.machine(), false), "7");
    // With false the Enter key ends the row, and the cursor goes to the start of the next one.
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TypedLine, BackspaceAcrossTheRowEnd) {
    ScriptedRun run;
    TextScreen& s = run.machine().screen();
    s.locate(25, 79);
    run.keys("abc{BS}{BS}x{ENTER}");  // "b" and "c" wrap to a new row, scrolling
    EXPECT_EQ(readTypedLine(run.machine(), true), "ax");
    // The scroll moved the typed row up from 25 to 24. Backspace has to follow it back over the
    // row end, so that "x" lands in column 80 next to the "a" in column 79.
    EXPECT_EQ(run.row(24).substr(78), "ax");
    EXPECT_EQ(run.row(25), "");
}

TEST(KeyPause, BarThenBlankRow) {
    ScriptedRun run;
    run.machine().screen().locate(5, 1);
    run.keys("q");
    keyPause(run.machine());
    EXPECT_EQ(run.frontEnd().keysLeft(), 0u);
    EXPECT_EQ(run.row(5), "");
    // The bar is drawn on background 5; after the key its row is blank on background 1 as far as
    // column 80.
    EXPECT_EQ(run.screen().cell(5, 80).bg, 1);
    EXPECT_EQ(run.screen().cursorRow(), 5);
    EXPECT_EQ(run.screen().cursorColumn(), 1);

    ScriptedRun waiting;  // no key: the bar is seen while it waits
    EXPECT_THROW(keyPause(waiting.machine()), InputExhausted);
    EXPECT_EQ(waiting.row(1), "                          PREMI UN TASTO PER PROSEGUIRE");
    EXPECT_EQ(waiting.screen().cell(1, 1).fg, 12);
    EXPECT_EQ(waiting.screen().cell(1, 1).bg, 5);
}

TEST(FunctionFrame, TitleAndHelp) {
    ScriptedRun run;
    const std::string title = std::string(29, ' ') + "SALVA FILE MENSILE" + std::string(31, ' ');
    const std::string_view help[] = {"Prima riga", "Seconda riga"};
    showFunctionFrame(run.machine(), title, help);
    EXPECT_EQ(run.screen().border(), 1);
    // Only the first 47 characters are compared, 29 blanks and the 18 of the text, because row()
    // leaves off the blanks at the end.
    EXPECT_EQ(run.row(2), " " + title.substr(0, 47));
    EXPECT_EQ(run.screen().cell(2, 2).bg, 6);
    EXPECT_EQ(run.screen().cell(2, 2).fg, 14);
    EXPECT_EQ(run.row(5), "Prima riga");
    EXPECT_EQ(run.row(6), "Seconda riga");
    // Two help lines on rows 5 and 6 put the cursor on row 9; without help, as below, it stays on
    // row 5.
    EXPECT_EQ(run.screen().cursorRow(), 9);
    EXPECT_EQ(run.screen().currentBackground(), 1);

    ScriptedRun bare;
    showFunctionFrame(bare.machine(), title);
    EXPECT_EQ(bare.screen().cursorRow(), 5);
}

}  // namespace
}  // namespace gestiva
