// SPDX-License-Identifier: GPL-3.0-or-later
// Month files saved and loaded, and the error screen over them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ledger/program.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::loadMarch992;
using testing::screenHas;
using testing::smallMonthFile;
namespace keys = test_support::keys::ledger;

// From the entry sub-menu: save as April 992 on the current drive, the
// name in memory refused.
const std::string saveAsApril = keys::entryMenu::Save + keys::No + keys::saveAs("4", "992");

TEST(LedgerMonthFile, LoadThenSaveGivesTheSameBytes) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    run.writeFile("CA991M12.CCA", "x");
    run.keys(loadMarch992 + saveAsApril + keys::entryMenu::Back);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.readFile("CA992M04.CCA"), smallMonthFile);
    // Back on the title screen the star shows a month in memory.
    EXPECT_EQ(run.screen().cell(9, 52).ch, '*');
}

TEST(LedgerMonthFile, LoadListsTheMonthFilesAndBuildsTheName) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    run.writeFile("CA991M12.CCA", "x");
    run.writeFile("NOTE.TXT", "x");
    // Month 13 and 0 ask again on the same row; year "92" too.
    run.keys(keys::mainMenu::EntryMenu + keys::entryMenu::Load + keys::drive() + keys::line("13") + keys::line("0") +
             keys::line("3") + keys::line("92") + "992");
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, " DIRECTORY\n"));
    EXPECT_TRUE(screenHas(run, "FILES:\n\nCA991M12.CCA    CA992M03.CCA\n"));
    EXPECT_FALSE(screenHas(run, "NOTE.TXT"));
    // Each refused answer is typed again over the same row.
    EXPECT_TRUE(screenHas(run, "\nMese (numero) => 33\n\nAnno (3 cfr) => 992"));
    EXPECT_FALSE(screenHas(run, "Anno (3 cfr) => 92\n"));
}

TEST(LedgerMonthFile, SaveOnDriveAPutsThePrefixInFront) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    run.keys(loadMarch992 + keys::entryMenu::Save + keys::No + keys::saveAs("3", "992", "A") + keys::entryMenu::Save);
    run.run(ledger::run);
    std::ifstream in(run.driveDir('A') / "CA992M03.CCA", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), smallMonthFile);
    // The next save offers the name with its drive.
    EXPECT_TRUE(screenHas(run, "In memoria c'e' il file A:CA992M03.CCA\n"));
}

TEST(LedgerMonthFile, SavingNothingStartsOver) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(keys::mainMenu::EntryMenu + keys::entryMenu::Save + keys::saveAs("3", "992"));
    run.run(ledger::run);
    EXPECT_FALSE(run.fileExists("CA992M03.CCA"));
    // Started over: the title screen again, without a star.
    EXPECT_EQ(run.row(2), std::string(27, ' ') + "G E S T I V A'");
    EXPECT_EQ(run.screen().cell(9, 52).ch, '0');
}

TEST(LedgerMonthFile, EmptyFileIsDamagedAndStartsOver) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", "");
    run.keys(loadMarch992);
    run.run(ledger::run);
    EXPECT_EQ(run.row(2), std::string(27, ' ') + "G E S T I V A'");
    EXPECT_EQ(run.screen().cell(9, 52).ch, '0');
}

TEST(LedgerErrorScreen, WriteProtectedThenRetrySaves) {
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.writeFile("CA992M03.CCA", smallMonthFile);
        run.machine().disk().failWrite(1, err::WriteProtected);
        run.keys(loadMarch992 + saveAsApril + (retry ? keys::Retry : ""));
        run.run(ledger::run);
        if (!retry) {
            EXPECT_TRUE(screenHas(run,
                                  "Ora salvo il file\nErrore n. 70  alla linea 310\n"
                                  "Il dischetto ha la protezione inserita\n"
                                  "File: CA992M04.CCA\n"
                                  "Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit\n>"));
            EXPECT_FALSE(run.fileExists("CA992M04.CCA"));
        } else {
            // Saved, and back on the entry sub-menu.
            EXPECT_EQ(run.readFile("CA992M04.CCA"), smallMonthFile);
            EXPECT_EQ(run.row(2), std::string(27, ' ') + "SOTTO-MENU' IMMISSIONI");
        }
    }
}

TEST(LedgerErrorScreen, DiskFullWhileSavingLeavesTheOldFileWhole) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    run.writeFile("CA992M04.CCA", "old month");
    run.machine().disk().failWrite(1, err::DiskFull);
    run.keys(loadMarch992 + saveAsApril + keys::Exit);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run, "Sul dischetto non c'e' piu' spazio libero\n"));
    EXPECT_TRUE(screenHas(run, ">F3\n"));
    EXPECT_EQ(run.readFile("CA992M04.CCA"), "old month");
}

TEST(LedgerErrorScreen, EmptyDriveOnLoad) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.machine().disk().setNotReady('A', true);
    run.keys(keys::mainMenu::EntryMenu + keys::entryMenu::Load + keys::drive("A") + "{ESC}");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run, "Errore n. 71  alla linea 330\nNon trovo il dischetto nel drive\n"));
    EXPECT_TRUE(screenHas(run, ">F3\n"));
}

TEST(LedgerErrorScreen, PastTheEndSaysTheFileEnds) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // Results and account rows, then nothing: the opening balance is missing.
    const std::string head = smallMonthFile.substr(0, smallMonthFile.find(" 1000 \r\n"));
    run.writeFile("CA992M03.CCA", head);
    run.keys(loadMarch992 + keys::Enter);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run,
                          "Ora carico il file\nErrore n. 62  alla linea 370\n"
                          "il file finisce prima del previsto\n"
                          "File: CA992M03.CCA\n"
                          "Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit\n>F3\n"));
}

TEST(LedgerErrorScreen, MissingFileOnLoadForgetsTheNameAndF2GoesToTheTitle) {
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.writeFile("CA992M03.CCA", smallMonthFile);
        // Load March, then try May, which is not there.
        run.keys(loadMarch992 + keys::entryMenu::Load + keys::drive() + keys::monthName("5", "992") +
                 (menu ? keys::ToMenu : ""));
        EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
        if (!menu) {
            EXPECT_TRUE(screenHas(run,
                                  "Ora carico il file\nErrore n. 53  alla linea 340\n"
                                  "Il file non e' su questo dischetto\n"
                                  "File: CA992M05.CCA\n"
                                  "Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit\n>"));
        } else {
            // The title screen, without the star: the name is forgotten.
            EXPECT_EQ(run.row(2), std::string(27, ' ') + "G E S T I V A'");
            EXPECT_EQ(run.screen().cell(9, 52).ch, '0');
        }
    }
}

TEST(LedgerErrorScreen, MissingFileOnLoadKeepsTheMonthInMemory) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    // After the failed load the month is still there: saving asks for a
    // name (none is in memory) and writes the month whole. Then F1 at the
    // main menu types its new character, whose value 0 ends the program.
    run.keys(loadMarch992 + keys::entryMenu::Load + keys::drive() + keys::monthName("5", "992") + keys::ToMenu +
             keys::mainMenu::EntryMenu + keys::entryMenu::Save + keys::saveAs("4", "992") + keys::entryMenu::Back +
             "{F1}");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_EQ(run.readFile("CA992M04.CCA"), smallMonthFile);
    EXPECT_EQ(run.screen().border(), 0);
}

}  // namespace
}  // namespace gestiva::ledger
