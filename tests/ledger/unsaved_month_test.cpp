// Ending the ledger with a month of operations entered, appended or
// corrected and not saved asks first: at the main menu (any key that ends
// it, stray ones included) and on the error screen. "N" goes back where
// the user was; with nothing unsaved the end is at once.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::loadMarch992;
using testing::screenHas;
using testing::smallMonthFile;

const std::string question = "Il mese in memoria non e' salvato: esco lo stesso (S/N) ? ";
// The same as a screen row shows it, without its trailing blank.
const std::string questionRow = question.substr(0, question.size() - 1);

// A new month of one operation, neither saved nor computed, then back to
// the title screen.
const std::string enteredMonth = "111000{ENTER}1{ENTER}1{ENTER}x{ENTER}5{ENTER}{ENTER}nn0";

bool atTitleScreen(ScriptedRun& run) { return run.row(23).find("SCEGLI>") != std::string::npos; }

TEST(UnsavedMonth, AStrayKeyAtTheMainMenuAsksFirst) {
    for (const std::string stray : {"{ESC}", "{ENTER}", "x", "{UP}", "{F1}", "0"}) {
        SCOPED_TRACE(stray);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.keys(enteredMonth + stray);
        EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
        EXPECT_EQ(run.row(24), questionRow);
        EXPECT_EQ(run.screen().cell(24, 1).fg, 11);  // light cyan, as the suite's warnings
    }
}

TEST(UnsavedMonth, NoKeepsTheMonthAndYesEnds) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // "N": back at the menu with the month; the question's rows are blank.
    run.keys(enteredMonth + "{ESC}N");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(atTitleScreen(run));
    EXPECT_EQ(run.row(24), "");
    EXPECT_EQ(run.row(25), "");
    EXPECT_EQ(run.screen().cell(9, 52).ch, '*') << "the month is still in memory";

    // The same month, still unsaved: asked again; "S" ends as "0" does.
    ScriptedRun ends;
    ends.writeFile("GEN.ASC", chartText());
    ends.keys(enteredMonth + "{ESC}N{ESC}S");
    RunResult result = ends.run(ledger::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ends.screenText().find_first_not_of('\n'), std::string::npos) << ends.screenText();
}

TEST(UnsavedMonth, FunctionKeyTextDoesNotAnswerTheQuestion) {
    // F1 types "PAUSE": its "P" asks, the rest of its text is not taken as
    // the answer, so the program waits for one.
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(enteredMonth + "{F1}");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.row(24), questionRow);
}

TEST(UnsavedMonth, NothingUnsavedEndsAtOnce) {
    struct Case {
        std::string name;
        std::string keys;
    } cases[] = {
        {"loaded", loadMarch992 + "0{ESC}"},
        {"saved after entry", "111000{ENTER}1{ENTER}1{ENTER}x{ENTER}5{ENTER}{ENTER}s3{ENTER}992{ENTER}{ENTER}n0x"},
        {"nothing entered", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.writeFile("CA992M03.CCA", smallMonthFile);
        run.keys(c.keys);
        RunResult result = run.run(ledger::run);
        EXPECT_EQ(result.end, RunEnd::Returned) << run.screenText();
        EXPECT_FALSE(screenHas(run, questionRow));
    }
}

TEST(UnsavedMonth, AppendedAndCorrectedOperationsAreUnsavedToo) {
    const std::string cases[] = {
        loadMarch992 + "27{ENTER}2{ENTER}y{ENTER}-5{ENTER}{ENTER}nn0{ESC}",  // appended
        loadMarch992 + "31{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}xSnn0{ESC}",  // corrected
    };
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.writeFile("CA992M03.CCA", smallMonthFile);
        run.keys(keys);
        run.run(ledger::run);
        EXPECT_TRUE(screenHas(run, questionRow)) << run.screenText();
    }
}

TEST(UnsavedMonth, ErrorScreenAsksBeforeItEnds) {
    // Saving to a drive that does not exist: the error screen, with the
    // month not saved. A stray key asks; "N" waits at ">" again, where F2
    // (after the error screen it types its own character) goes to the menu.
    const std::string failedSave = "111000{ENTER}1{ENTER}1{ENTER}x{ENTER}5{ENTER}{ENTER}s3{ENTER}992{ENTER}Q{ENTER}";
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(failedSave + "{ESC}N");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(screenHas(run, ">\n" + question + "N\n>")) << run.screenText();

    ScriptedRun menu;
    menu.writeFile("GEN.ASC", chartText());
    menu.keys(failedSave + "{ESC}N{F2}");
    EXPECT_EQ(menu.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(atTitleScreen(menu));

    ScriptedRun ends;
    ends.writeFile("GEN.ASC", chartText());
    ends.keys(failedSave + "{ESC}S");
    EXPECT_EQ(ends.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(ends, question + "S\nF3\n")) << ends.screenText();
}

}  // namespace
}  // namespace gestiva::ledger
