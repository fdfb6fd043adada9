// A user types a number too large for the ledger (an overflow, error 6)
// while entering a month: F1 asks the same field again, and F2 leaves no
// half-typed operation, nor an older month's operations, in the month.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"

namespace gestiva::ledger::testing {
namespace {

TEST(EntryOverflow, F1AsksTheAmountAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys("111000{ENTER}1{ENTER}1{ENTER}Stipendio{ENTER}1e40{ENTER}{F1}2000{ENTER}");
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
    run.keys(loadMarch + "0" "11S500{ENTER}" "2{ENTER}1{ENTER}Regalo{ENTER}100{ENTER}"
             "1e40{ENTER}{F2}" "12");
    run.run(ledger::run);
    // Only operation 0 of the new month is in memory: slot 1 ends it.
    EXPECT_TRUE(screenHas(run, "La prima operazione linera e' la 1\nMentre l'ultima data e' il 2\n"))
        << run.screenText();
}

}  // namespace
}  // namespace gestiva::ledger::testing
