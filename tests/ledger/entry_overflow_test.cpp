// A user types a number too large for the ledger (an overflow, error 6)
// while entering a month: F1 asks the same field again, and F2 leaves no
// half-typed operation, nor an older month's operations, in the month.

#include <gtest/gtest.h>

#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

const std::string chart =
    " 300           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";

// March of 992: opening balance 1000, three operations.
const std::string march =
    " 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n"
    " 0 \r 0 \r 0 \r 0 \r\n 0 \r 0 \r 0 \r 0 \r\n 0 \r 0 \r 0 \r 0 \r\n"
    " 1000 \r\n"
    " 1 \r 1 \rStipendio\r 2000 \r 3000 \r\n"
    " 5 \r 3 \rBenzina\r-50 \r 2950 \r\n"
    " 6 \r 2 \rSpesa\r-120.5 \r 2829.5 \r\n";

bool screenHas(ScriptedRun& run, const std::string& text) { return run.screenText().find(text) != std::string::npos; }

TEST(QaEntryOverflow, F1AsksTheAmountAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chart);
    run.keys("111000{ENTER}1{ENTER}1{ENTER}Stipendio{ENTER}1e40{ENTER}{F1}2000{ENTER}");
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, "Importo - - => 1e40\n\nErrore n. 6  alla linea"));
    EXPECT_TRUE(screenHas(run, ">F1\nImporto - - => 2000\n>S a l d o  =>  3000\n")) << run.screenText();
    EXPECT_TRUE(screenHas(run, "Operazione n.  1\nData - - -  =>"));
}

TEST(QaEntryOverflow, F2LeavesOnlyTheOperationsTyped) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chart);
    run.writeFile("CA992M03.CCA", march);
    // Load March, start a new month over it, type operation 0, then a date
    // that does not fit at operation 1 and F2; then continue the month.
    run.keys("16{ENTER}3{ENTER}992{ENTER}" "0" "11S500{ENTER}" "2{ENTER}1{ENTER}Regalo{ENTER}100{ENTER}"
             "1e40{ENTER}{F2}" "12");
    run.run(ledger::run);
    // Only operation 0 of the new month is in memory: slot 1 ends it.
    EXPECT_TRUE(screenHas(run, "La prima operazione linera e' la 1\nMentre l'ultima data e' il 2\n"))
        << run.screenText();
}

}  // namespace
}  // namespace gestiva
