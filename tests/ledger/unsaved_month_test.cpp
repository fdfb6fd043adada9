// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the ledger with a month of operations entered, appended or
// corrected and not saved asks first: at the main menu (any key that ends
// it, stray ones included) and on the error screen; so does a load over it. "N" goes back where
// the user was; with nothing unsaved the end is at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::loadMarch992;
using testing::screenHas;
using testing::smallMonthFile;
namespace keys = test_support::keys::ledger;

const std::string question = "Il mese in memoria non e' salvato: esco lo stesso (S/N) ? ";
// The same as a screen row shows it, without its trailing blank.
const std::string questionRow = question.substr(0, question.size() - 1);
// Before a load the question says that the load goes on, not that the
// program ends.
const std::string loadQuestionRow = "Il mese in memoria non e' salvato: continuo lo stesso (S/N) ?";

// One operation, then the month's end: the closing questions follow.
const std::string oneOperation = keys::operation("1", "1", "x", "5") + keys::EndOfMonth;
// A new month of one operation, neither saved nor computed, then back to
// the title screen.
const std::string enteredMonth = keys::newMonth("1000") + oneOperation + keys::No + keys::No + keys::entryMenu::Back;

bool atTitleScreen(ScriptedRun& run) { return run.row(23).find("SCEGLI>") != std::string::npos; }

TEST(UnsavedMonth, AStrayKeyAtTheMainMenuAsksFirst) {
    for (const std::string& stray :
         std::vector<std::string>{"{ESC}", "{ENTER}", "x", "{UP}", "{F1}", keys::mainMenu::Quit}) {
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
    run.keys(enteredMonth + "{ESC}" + keys::No);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(atTitleScreen(run));
    EXPECT_EQ(run.row(24), "");
    EXPECT_EQ(run.row(25), "");
    EXPECT_EQ(run.screen().cell(9, 52).ch, '*') << "the month is still in memory";

    // The same month, still unsaved: asked again; "S" ends as "0" does.
    ScriptedRun ends;
    ends.writeFile("GEN.ASC", chartText());
    ends.keys(enteredMonth + "{ESC}" + keys::No + "{ESC}" + keys::Yes);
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
        {"loaded", loadMarch992 + keys::entryMenu::Back + "{ESC}"},
        {"saved after entry", keys::newMonth("1000") + oneOperation + keys::Yes + keys::saveAs("3", "992") + keys::No +
                                  keys::entryMenu::Back + "x"},
        {"nothing entered", keys::mainMenu::Quit},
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
        // Appended: one more operation.
        loadMarch992 + keys::entryMenu::ContinueMonth + keys::operation("7", "2", "y", "-5") + keys::EndOfMonth +
            keys::No + keys::No + keys::entryMenu::Back + "{ESC}",
        // Corrected: operation 1 from 1 to 1, its four fields kept as they
        // were, then "Hai finito" yes and the closing questions.
        loadMarch992 + keys::entryMenu::Correction + keys::line("1") + keys::line("1") + keys::line("") +
            keys::line("") + keys::line("") + keys::line("") + "x" + "S" + keys::No + keys::No + keys::entryMenu::Back +
            "{ESC}",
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

TEST(UnsavedMonth, LoadAsksFirstFromBothSubMenus) {
    // The March file loaded and one operation appended: unsaved, with its
    // name. The load of either sub-menu asks before anything else.
    const std::string appended = loadMarch992 + keys::entryMenu::ContinueMonth + keys::operation("7", "2", "y", "-5") +
                                 keys::EndOfMonth + keys::No + keys::No;
    const struct {
        const char* name;
        std::string load;  // from the entry sub-menu
        std::string back;  // from the sub-menu of the load to the title screen
    } cases[] = {
        {"entry sub-menu", keys::entryMenu::Load, keys::entryMenu::Back},
        {"monthly reports sub-menu", keys::entryMenu::Back + keys::mainMenu::MonthlyMenu + keys::monthlyMenu::Load,
         keys::monthlyMenu::Back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun asked;
        asked.writeFile("GEN.ASC", chartText());
        asked.writeFile("CA992M03.CCA", smallMonthFile);
        asked.keys(appended + c.load);
        asked.run(ledger::run);
        EXPECT_TRUE(screenHas(asked, loadQuestionRow)) << asked.screenText();
        EXPECT_FALSE(screenHas(asked, questionRow)) << asked.screenText();
        EXPECT_FALSE(screenHas(asked, "CARICA FILE MENSILE"));

        // "N": back to the sub-menu; the month keeps its name (the star)
        // and is still unsaved (leaving asks).
        ScriptedRun no;
        no.writeFile("GEN.ASC", chartText());
        no.writeFile("CA992M03.CCA", smallMonthFile);
        no.keys(appended + c.load + keys::No + c.back + "{ESC}");
        no.run(ledger::run);
        EXPECT_EQ(no.screen().cell(9, 52).ch, '*');
        EXPECT_EQ(no.row(24), questionRow) << no.screenText();

        // "S": the load goes on to its drive question.
        ScriptedRun yes;
        yes.writeFile("GEN.ASC", chartText());
        yes.writeFile("CA992M03.CCA", smallMonthFile);
        yes.keys(appended + c.load + keys::Yes);
        yes.run(ledger::run);
        EXPECT_TRUE(screenHas(yes, "CARICA FILE MENSILE")) << yes.screenText();
        EXPECT_TRUE(screenHas(yes, "Dammi il nome del dispositivo")) << yes.screenText();
    }
}

TEST(UnsavedMonth, ErrorScreenAsksBeforeItEnds) {
    // Saving to a drive that does not exist: the error screen, with the
    // month not saved. A stray key asks; "N" waits at ">" again, where F2
    // (after the error screen it types its own character) goes to the menu.
    const std::string failedSave = keys::newMonth("1000") + oneOperation + keys::Yes + keys::saveAs("3", "992", "Q");
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(failedSave + "{ESC}" + keys::No);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(screenHas(run, ">\n" + question + "n\n>")) << run.screenText();

    ScriptedRun menu;
    menu.writeFile("GEN.ASC", chartText());
    menu.keys(failedSave + "{ESC}" + keys::No + keys::ToMenu);
    EXPECT_EQ(menu.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_TRUE(atTitleScreen(menu));

    ScriptedRun ends;
    ends.writeFile("GEN.ASC", chartText());
    ends.keys(failedSave + "{ESC}" + keys::Yes);
    EXPECT_EQ(ends.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(ends, question + "s\nF3\n")) << ends.screenText();
}

}  // namespace
}  // namespace gestiva::ledger
