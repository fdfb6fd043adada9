// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and the error screen's keys.

#include <gtest/gtest.h>

#include <string>

#include "charteditor/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::charteditor::test {
namespace {

namespace key = test_support::keys::charteditor;

// Rows are compared whole and by number, so a menu shifted by one row or column fails here. Bells
// and the way the run ended are left to the caller.
void expectMenu(ScriptedRun& run) {
    EXPECT_EQ(run.row(1), "Procedura GENERAZIONE FILE AUTOCARICATO");
    EXPECT_EQ(run.row(2), std::string(54, '-'));
    EXPECT_EQ(run.row(6), std::string(12, ' ') + "M E N U '");
    EXPECT_EQ(run.row(9), std::string(5, ' ') + "1 - Generazione file autocaricato");
    EXPECT_EQ(run.row(11), std::string(5, ' ') + "2 - Aggiornamento/Aggiunta/Correzione");
    EXPECT_EQ(run.row(13), std::string(5, ' ') + "3 - Visualizzazione/stampa conti");
    EXPECT_EQ(run.row(15), std::string(5, ' ') + "4 - E S C O");
    EXPECT_EQ(run.row(20), std::string(7, ' ') + "SCEGLI >");
}

TEST(Menu, ShowsTheFourChoices) {
    ScriptedRun run;
    // With no keys scripted the run stops at the menu's first key wait, which leaves the menu on
    // the screen to be read.
    EXPECT_EQ(run.run(gestiva::charteditor::run).end, RunEnd::InputExhausted);
    expectMenu(run);
    EXPECT_EQ(run.screen().bellCount(), 0);
}

TEST(Menu, WrongKeyRingsTwiceAndShowsTheMenuAgain) {
    for (const char* key : {"0", "5", "a", "{ENTER}", "{ESC}"}) {
        SCOPED_TRACE(key);
        // A fresh run for each key starts the bell count at zero, so 2 is the cost of one wrong
        // key.
        ScriptedRun run;
        run.keys(key);
        EXPECT_EQ(run.run(gestiva::charteditor::run).end, RunEnd::InputExhausted);
        EXPECT_EQ(run.screen().bellCount(), 2);
        expectMenu(run);
    }
}

TEST(Menu, FourClearsTheScreenAndEnds) {
    ScriptedRun run;
    run.keys("4");
    const RunResult result = run.run(gestiva::charteditor::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
    // Each of the 25 empty rows gives just its line end.
    EXPECT_EQ(run.screenText(), std::string(25, '\n'));
}

TEST(ErrorScreen, OtherKeysOnlyMoveThePrompt) {
    ScriptedRun run;
    run.keys(key::mainMenu::Update + "x" + "{ENTER}");  // no "GEN.ASC": failure 53
    run.run(gestiva::charteditor::run);
    // The prompt climbs one row and one column for each other key.
    EXPECT_EQ(run.row(5), std::string(79, '*'));
    EXPECT_EQ(run.row(6).substr(0, 28), "Errore n. 53  alla linea n. ");
    // Under the failure, the missing file and how to put the default one
    // in its place.
    const std::string chart = "/usr/share/gestiva/GEN.ASC";  // where the scripted machine puts it
    EXPECT_EQ(run.row(7), "file non trovato");
    EXPECT_EQ(run.row(8), "File: GEN.ASC");
    EXPECT_EQ(run.row(9), "Il piano dei conti di partenza e' in " + chart);
    EXPECT_EQ(run.row(10), "Per copiarlo qui: cp " + chart + " .");
    EXPECT_EQ(run.row(11), "  >");
    EXPECT_EQ(run.row(12), "I>metti [F1] ripete  [F2] a menu'  [F3] stop");
    EXPECT_EQ(run.row(13), ">");
    EXPECT_EQ(run.row(14), "");
}

TEST(ErrorScreen, FunctionKeysKeepTheirCharacters) {
    // After an error screen F1 types "!": at the menu that is a wrong key.
    ScriptedRun run;
    // The update fails for want of "GEN.ASC", ToMenu leaves the error screen, and Retry is then
    // pressed at the menu.
    run.keys(key::mainMenu::Update + key::ToMenu + key::Retry);
    run.run(gestiva::charteditor::run);
    EXPECT_EQ(run.screen().bellCount(), 2);
    expectMenu(run);
}

TEST(ErrorScreen, F3EndsWithAReport) {
    ScriptedRun run;
    run.keys(key::mainMenu::Update + key::Stop);
    const RunResult result = run.run(gestiva::charteditor::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    // Key 4 at the menu returns 0, so the exit code tells the two endings apart.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(run.screenText().find("CONTIGEN interrotto: Errore n. 53  alla linea n. "), std::string::npos)
        << run.screenText();
}

}  // namespace
}  // namespace gestiva::charteditor::test
