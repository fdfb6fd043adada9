// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of "GEN.ASC": the file written from the user's answers, and
// the old chart kept whole when a generation does not complete.

#include <gtest/gtest.h>

#include <string>

#include "charteditor/program.h"
#include "common/chart.h"
#include "chart_text.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::charteditor::test {
namespace {

namespace key = test_support::keys::charteditor;

struct GenerationCase {
    const char* title;
    std::string keys;
    std::string expected;
};

const GenerationCase generationCases[] = {
    {"three accounts",
     // Two incomes and an empty name; three expenses fill the list, so no
     // fourth name is asked and the next key answers "Vuoi rifarla".
     key::mainMenu::Generation + key::limits("300", "3") + key::name("Stipendio") + key::name("Interessi") +
         key::name("") + key::name("Casa") + key::name("U") + key::name("Alimentari e bevande varie") + key::No,
     lines({" 300 " + blanks(9) + " 3 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E", "Stipendio. . . . . .",
            "Interessi. . . . . .", "U", "Casa . . . . . . . .", "U. . . . . . . . . .", "Alimentari e bevande"})},
    {"empty limits", key::mainMenu::Generation + key::limits("", "") + key::No,
     lines({" 0 " + blanks(11) + " 0 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E", "U"})},
    {"limits as letters and a half", key::mainMenu::Generation + key::limits("abc", "0.5") + key::No,
     lines({" 0 " + blanks(11) + " .5 " + blanks(10) + " 0 " + blanks(11) + HeadFiller, "E", "U"})},
};

TEST(Generation, WritesTheChartOfTheAnswers) {
    for (const GenerationCase& c : generationCases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        run.writeFile("GEN.ASC", "old chart\r\n");
        run.keys(c.keys);
        EXPECT_EQ(run.run(gestiva::charteditor::run).end, RunEnd::InputExhausted);
        EXPECT_EQ(run.readFile("GEN.ASC"), c.expected);
        // Back at the menu after "Fine operazione".
        EXPECT_EQ(run.row(1), "Procedura GENERAZIONE FILE AUTOCARICATO");
    }
}

// What the ledger reads from a generated chart: the typed "U" is a name.
TEST(Generation, LedgerReadsTheGeneratedChart) {
    ScriptedRun run;
    run.keys(generationCases[0].keys);
    run.run(gestiva::charteditor::run);
    const ChartOfAccounts chart = readChart(run.machine(), "GEN.ASC");
    EXPECT_EQ(chart.maxOperations, 300.0f);
    EXPECT_EQ(chart.accountCount, 3.0f);
    EXPECT_EQ(chart.incomeNames, (std::vector<std::string>{"Stipendio. . . . . .", "Interessi. . . . . ."}));
    EXPECT_EQ(chart.expenseNames,
              (std::vector<std::string>{"Casa . . . . . . . .", "U. . . . . . . . . .", "Alimentari e bevande"}));
}

TEST(Generation, AsksEachNameUnderABoxTop) {
    ScriptedRun run;
    run.keys(key::mainMenu::Generation + key::limits("10", "2") + key::name("Stipendio"));
    run.run(gestiva::charteditor::run);
    // Rows: title 2, limits 5 and 7, "Nomi spese:" 10, "ENTRATE:" 12, then
    // the box over each name prompt.
    EXPECT_EQ(run.row(2), "GENERAZIONE FILE GEN.ASC");
    EXPECT_EQ(run.row(5), "Max operazioni per mese => ? 10");
    EXPECT_EQ(run.row(7), "Numero max di conti => ? 2");
    EXPECT_EQ(run.row(10), "Nomi spese:");
    EXPECT_EQ(run.row(12), "ENTRATE:");
    EXPECT_EQ(run.screen().rowText(13),
              std::string(13, ' ') + "\xDA" + std::string(18, '\xC4') + "\xBF" + std::string(47, ' '));
    EXPECT_EQ(run.row(14), "Nome ( 1) => Stipendio");
    EXPECT_EQ(run.row(16), "Nome ( 2) =>");
}

TEST(Generation, AgainStartsAFreshChart) {
    ScriptedRun run;
    run.keys(key::mainMenu::Generation + key::limits("5", "1") + key::name("Uno") + key::name("Due") + key::Yes +
             key::limits("7", "0") + key::No);
    run.run(gestiva::charteditor::run);
    EXPECT_EQ(run.readFile("GEN.ASC"),
              lines({" 7 " + blanks(11) + " 0 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E", "U"}));
}

// A generation of one income and one expense, to the writing of the chart.
const std::string oneEachChart =
    key::mainMenu::Generation + key::limits("300", "1") + key::name("Stipendio") + key::name("Casa");

// The old chart stays whole until the new one is complete.
TEST(Generation, IncompleteGenerationLeavesTheOldChart) {
    const std::string oldChart =
        lines({" 50 " + blanks(10) + " 1 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E", "Vecchio", "U"});
    struct Case {
        const char* title;
        std::string keys;
        bool diskFull;
    } cases[] = {
        {"F2 after disk full", oneEachChart + key::ToMenu, true},
        {"F3 after disk full", oneEachChart + key::Stop, true},
        {"stopped while asking names", key::mainMenu::Generation + key::limits("300", "3") + key::name("Stipendio"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        run.writeFile("GEN.ASC", oldChart);
        if (c.diskFull) run.machine().disk().failWrite(1, 61);
        run.keys(c.keys);
        run.run(gestiva::charteditor::run);
        EXPECT_EQ(run.readFile("GEN.ASC"), oldChart);
    }
}

TEST(Generation, RetryAfterDiskFullCompletesTheChart) {
    // The chart reaches the disk when the last name has been typed; a full
    // disk then shows the error screen below the last prompt.
    const std::string& keys = oneEachChart;
    ScriptedRun run;
    run.writeFile("GEN.ASC", "old chart\r\n");
    run.machine().disk().failWrite(1, 61);
    run.keys(keys);
    run.run(gestiva::charteditor::run);
    EXPECT_EQ(run.row(19), std::string(79, '*'));
    EXPECT_EQ(run.row(20).substr(0, 28), "Errore n. 61  alla linea n. ");
    EXPECT_EQ(run.row(21), "disco pieno");
    EXPECT_EQ(run.row(22), "File: GEN.ASC");
    EXPECT_EQ(run.row(23), "");
    EXPECT_EQ(run.row(24), "Immetti [F1] ripete  [F2] a menu'  [F3] stop");
    EXPECT_EQ(run.row(25), ">");
    EXPECT_EQ(run.readFile("GEN.ASC"), "old chart\r\n");

    // An unknown key changes nothing; F1 writes the whole chart.
    ScriptedRun retried;
    retried.writeFile("GEN.ASC", "old chart\r\n");
    retried.machine().disk().failWrite(1, 61);
    retried.keys(keys + "x" + key::Retry + key::No);
    retried.run(gestiva::charteditor::run);
    EXPECT_EQ(retried.readFile("GEN.ASC"),
              lines({" 300 " + blanks(9) + " 1 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E",
                     "Stipendio. . . . . .", "U", "Casa . . . . . . . ."}));
}

}  // namespace
}  // namespace gestiva::charteditor::test
