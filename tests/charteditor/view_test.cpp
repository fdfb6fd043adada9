// SPDX-License-Identifier: GPL-3.0-or-later
// The view: a chart shown sixteen names at a time, the printed listing in
// its zones, the choice prompt and the missing-file message.

#include <gtest/gtest.h>

#include <string>

#include "charteditor/program.h"
#include "chart_text.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::charteditor::test {
namespace {

namespace key = test_support::keys::charteditor;

// A chart of forty incomes named "Conto 01" ... "Conto 40" and no expenses.
std::string fortyIncomeChart() {
    std::vector<std::string> texts = {" 100 " + blanks(9) + " 40 " + blanks(10) + " 0 " + blanks(11) + HeadFiller, "E"};
    for (int k = 1; k <= 40; ++k) texts.push_back("Conto " + std::string(k < 10 ? "0" : "") + std::to_string(k));
    texts.push_back("U");
    return lines(texts);
}

// The view without printing, of "GEN.ASC".
const std::string viewChart = key::mainMenu::View + key::No + key::viewFile::Chart;
// The view printed, of "GEN-COP.ASC".
const std::string printCopy = key::mainMenu::View + key::Yes + key::viewFile::ChartCopy;

TEST(View, FortyNamesPauseAfterEverySixteen) {
    // Each case stops at one key wait: after the names 16 and 32, after the
    // income list, and after the empty expense list.
    struct Case {
        std::string keys;
        std::string lastLine;  // the row above the empty row and the wait
    } cases[] = {
        {viewChart, " 16 " + blanks(10) + "Conto 16"},
        {viewChart + key::AnyKey, " 32 " + blanks(10) + "Conto 32"},
        {viewChart + key::AnyKey + key::AnyKey, " 40 " + blanks(10) + "Conto 40"},
        {viewChart + key::AnyKey + key::AnyKey + key::AnyKey, "USCITE:\n"},  // the list's empty line, then the wait's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedRun run;
        run.writeFile("GEN.ASC", fortyIncomeChart());
        run.keys(c.keys);
        EXPECT_EQ(run.run(gestiva::charteditor::run).end, RunEnd::InputExhausted);
        const std::string screen = run.screenText();
        const std::string wait = c.lastLine + "\n\n*** Premi un tasto ***\n";
        EXPECT_NE(screen.find(wait), std::string::npos) << screen;
    }

    // No wait between the pauses: names 17 to 32 follow one another.
    ScriptedRun run;
    run.writeFile("GEN.ASC", fortyIncomeChart());
    run.keys(viewChart + key::AnyKey);
    run.run(gestiva::charteditor::run);
    EXPECT_EQ(run.row(6), "*** Premi un tasto ***");
    EXPECT_EQ(run.row(7), " 17 " + blanks(10) + "Conto 17");
    EXPECT_EQ(run.row(22), " 32 " + blanks(10) + "Conto 32");
    EXPECT_EQ(run.row(23), "");
    EXPECT_EQ(run.row(24), "*** Premi un tasto ***");
}

TEST(View, PrintsTheListingInZones) {
    struct Case {
        const char* title;
        std::string keys;
        int failingSend;  // 0: the printer takes every line
    } cases[] = {
        {"printer ready", printCopy + key::AnyKey + key::AnyKey, 0},
        // The printer does not answer at the third line; F1 sends it again.
        {"F1 after printer not answering", printCopy + key::Retry + key::AnyKey + key::AnyKey, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        run.writeFile("GEN-COP.ASC",
                      lines({" 300 ", " 20 ", " 0 " + blanks(11) + HeadFiller + " ", "E", "Stipendio. . . . . .",
                             "Interessi. . . . . .", "U", "Casa . . . . . . . ."}));
        if (c.failingSend != 0) run.machine().printer().failSend(c.failingSend, 24);
        run.keys(c.keys);
        run.run(gestiva::charteditor::run);
        EXPECT_EQ(run.printed(),
                  lines({"N. op. max per mese :  300 ", "N. max di conti per mese :  20 ", "", "ENTRATE:", "",
                         " 1 " + blanks(11) + "Stipendio. . . . . .", " 2 " + blanks(11) + "Interessi. . . . . .", "",
                         "USCITE:", "", " 1 " + blanks(11) + "Casa . . . . . . . .", "", ""}));
        const std::string screen = run.screenText();
        EXPECT_NE(screen.find("\n\nFine operazione (PREMI UN TASTO)\n"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Errore n. 24  alla linea n. ") != std::string::npos, c.failingSend != 0) << screen;
    }
}

// One income and one expense name, in the copy layout.
const std::string OneNameChart = lines({" 10 ", " 1 ", " 0 " + blanks(11) + HeadFiller + " ", "E", "Uno", "U", "Due"});

TEST(View, MissingFileAsksAgainWithPrintingKept) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", OneNameChart);
    run.keys(key::mainMenu::View + key::Yes + key::otherFile("NONCE.ASC"));
    run.run(gestiva::charteditor::run);
    EXPECT_EQ(run.screen().bellCount(), 2);
    // The message is cleared away and the choice is asked on a clean screen.
    EXPECT_EQ(run.row(1), "");
    EXPECT_EQ(run.row(2), "SCEGLI: 1- file GEN.ASC   2- file GEN-COP.ASC   3- altro   4-esci >>-");
    EXPECT_EQ(run.row(3), "");

    ScriptedRun printing;
    printing.writeFile("GEN.ASC", OneNameChart);
    printing.keys(key::mainMenu::View + key::Yes + key::otherFile("NONCE.ASC") + key::viewFile::Chart + key::AnyKey +
                  key::AnyKey + key::AnyKey);
    printing.run(gestiva::charteditor::run);
    EXPECT_EQ(printing.printed(),
              lines({"N. op. max per mese :  10 ", "N. max di conti per mese :  1 ", "", "ENTRATE:", "",
                     " 1 " + blanks(11) + "Uno", "", "USCITE:", "", " 1 " + blanks(11) + "Due", "", ""}));
}

TEST(View, ChoicePromptKeys) {
    struct Case {
        const char* title;
        std::string keys;
        int promptRow;  // where the prompt is asked last
    } cases[] = {
        {"a key above 4 asks on the same row", key::mainMenu::View + key::No + "7", 7},
        {"a letter clears the screen", key::mainMenu::View + key::No + "x", 2},
        {"a name of thirteen characters clears the screen",
         key::mainMenu::View + key::No + key::otherFile("ABCDEFGH.ASCX"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        run.keys(c.keys);
        run.run(gestiva::charteditor::run);
        EXPECT_EQ(run.row(c.promptRow), "SCEGLI: 1- file GEN.ASC   2- file GEN-COP.ASC   3- altro   4-esci >>-");
        EXPECT_EQ(run.row(c.promptRow + 1), "");
    }
}

}  // namespace
}  // namespace gestiva::charteditor::test
