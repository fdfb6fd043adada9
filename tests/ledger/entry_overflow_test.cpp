// SPDX-License-Identifier: GPL-3.0-or-later
// A user types a number too large for the ledger (an overflow, error 6)
// while entering a month: F1 asks the same field again, and F2 leaves no
// half-typed operation, nor an older month's operations, in the month.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"

namespace gestiva::ledger::testing {
namespace {

namespace keys = test_support::keys::ledger;

TEST(EntryOverflow, F1AsksTheAmountAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(keys::newMonth("1000") + keys::operation("1", "1", "Stipendio", "1e40") + keys::Retry +
             keys::line("2000"));
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, "Importo - - => 1e40\n\nErrore n. 6  alla linea"));
    EXPECT_TRUE(screenHas(run, ">F1\nImporto - - => 2000\n>S a l d o  =>  3000\n")) << run.screenText();
    EXPECT_TRUE(screenHas(run, "Operazione n.  1\nData - - -  =>"));
}

TEST(EntryOverflow, F2LeavesOnlyTheOperationsTyped) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    // Load March, start a new month over it, type operation 0, then a date
    // that does not fit at operation 1 and F2; then continue the month.
    // "S": yes, the month in memory may go.
    run.keys(loadMarch + keys::entryMenu::Back + keys::mainMenu::EntryMenu + keys::entryMenu::NewMonth + "S" +
             keys::line("500") + keys::operation("2", "1", "Regalo", "100") + keys::line("1e40") + keys::ToMenu +
             keys::mainMenu::EntryMenu + keys::entryMenu::ContinueMonth);
    run.run(ledger::run);
    // Only operation 0 of the new month is in memory: slot 1 ends it.
    EXPECT_TRUE(screenHas(run, "La prima operazione linera e' la 1\nMentre l'ultima data e' il 2\n"))
        << run.screenText();
}

}  // namespace
}  // namespace gestiva::ledger::testing
