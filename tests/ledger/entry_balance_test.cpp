// SPDX-License-Identifier: GPL-3.0-or-later
// Entering a month from the keyboard and computing its balance.

#include <gtest/gtest.h>

#include "ledger/program.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::screenHas;
using testing::smallMonthFile;
namespace keys = test_support::keys::ledger;
using keys::line;

// From the main menu: a new month with opening balance 1000.
const std::string newMonth = keys::newMonth("1000");
// Date, account code, note and amount; the sign makes the amount an income or an expense. From the
// opening 1000 the three give balances of 3000, 2950 and 2829.5, as in smallMonthFile.
const std::string op0 = keys::operation("1", "1", "Stipendio", "2000");
const std::string op1 = keys::operation("5", "3", "Benzina", "-50");
const std::string op2 = keys::operation("6", "2", "Spesa", "-120.5");

// Calculates the month loaded from `monthFile` and saves it as April.
std::string calculateAndSave(ScriptedRun& run, const std::string& monthFile, const std::string& opening = "{ENTER}") {
    // The month must be stored as March 992, the name the loading keys ask for. The result is read
    // back from April, so it can come only from the save after the calculation.
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", monthFile);
    // Balance calculated from the monthly sub-menu, the opening balance
    // answered, then saved under a new name.
    run.keys(testing::loadMarch992 + keys::entryMenu::Back + keys::mainMenu::MonthlyMenu +
             keys::monthlyMenu::CalculateBalance + opening + keys::Yes + keys::No + keys::saveAs("4", "992"));
    run.run(ledger::run);
    return run.readFile("CA992M04.CCA");
}

// The small month without its results, as entry leaves it.
std::string uncalculated(const std::string& operations, const std::string& opening = " 1000 \r\n") {
    // Nine results, a row of four for each of the three accounts, then the opening balance and the
    // records. Both arguments go in as they are, so they must bring their own line ends.
    return std::string(" 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n") + " 0 \r 0 \r 0 \r 0 \r\n" +
           " 0 \r 0 \r 0 \r 0 \r\n" + " 0 \r 0 \r 0 \r 0 \r\n" + opening + operations;
}

TEST(LedgerEntry, RunningBalanceAfterEachOperation) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(newMonth + op0 + op1);
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run,
                          "Operazione n.  0\nData - - -  => 1\nCodice oper => 1\n"
                          "Note operaz => Stipendio\nImporto - - => 2000\n>S a l d o  =>  3000\n"));
    EXPECT_TRUE(screenHas(run, ">S a l d o  =>  2950\n"));
    EXPECT_TRUE(screenHas(run, "\nOperazione n.  2\n"));
    // The cursor waits at the date of operation 2, so its title is one row up, the dashes two, the
    // last balance four and the amount typed for operation 1 five.
    const int row = run.screen().cursorRow() - 1;
    EXPECT_EQ(run.row(row), "Operazione n.  2");
    EXPECT_EQ(run.screen().cell(row - 1, 1).ch, '-');
    // The typed text shows in black on light grey, the prompt in light grey.
    EXPECT_EQ(run.row(row - 3), ">S a l d o  =>  2950");
    // "Importo - - => " takes 15 columns, so the typed amount starts at column 16; on the balance
    // row the first digit stands at column 17.
    EXPECT_EQ(run.screen().cell(row - 4, 16).fg, 0);
    EXPECT_EQ(run.screen().cell(row - 4, 16).bg, 7);
    EXPECT_EQ(run.screen().cell(row - 4, 1).fg, 7);
    EXPECT_EQ(run.screen().cell(row - 3, 17).fg, 15);
}

TEST(LedgerEntry, UnknownAccountSaysErroreAndAsksTheOperationAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // Income account 3 has no name; the same code as an expense is "Auto".
    run.keys(newMonth + keys::operation("5", "3", "Benzina", "50"));
    run.run(ledger::run);
    // The error comes after the amount and not after the code, because the sign decides which list
    // the code belongs to: 3 with 50 is a nameless income, with -50 it would be "Auto".
    EXPECT_TRUE(screenHas(run, "Importo - - => 50\nERRORE!!: Hai inserito un conto inesistente\n\n" +
                                   std::string(78, '-') + "\nOperazione n.  0\n"));
    // Up from the cursor at the date come the title, the dashes, an empty row and then the
    // message.
    const int errorRow = run.screen().cursorRow() - 4;
    EXPECT_EQ(run.screen().cell(errorRow, 1).fg, 11);
    EXPECT_EQ(run.screen().cell(errorRow, 1).bg, 1);
}

TEST(LedgerEntry, CodesOutsideTheChartAndZeroAmountsAskAgainSilently) {
    // The chart has accounts 1 to 3, so 0 and 4 are the nearest codes outside it. The last entry
    // gets further: code 2 and the note "x" are taken, and the amount 0 drops the operation.
    for (const std::string typed : {"0{ENTER}", "4{ENTER}", "abc{ENTER}", "2{ENTER}x{ENTER}0{ENTER}"}) {
        SCOPED_TRACE(typed);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.keys(newMonth + line("5") + typed);
        run.run(ledger::run);
        // Straight back to the operation prompt, no dashes, no message.
        const int row = run.screen().cursorRow() - 1;
        EXPECT_EQ(run.row(row), "Operazione n.  0");
        EXPECT_EQ(run.row(row - 1), "");
        EXPECT_FALSE(screenHas(run, "ERRORE"));
        EXPECT_FALSE(screenHas(run, "S a l d o"));
    }
}

TEST(LedgerEntry, QuestionMarkShowsTheAccountListAndAsksTheCodeAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys(newMonth + line("5") + line("?"));
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, "ENTRATE"));
    EXPECT_TRUE(screenHas(run, " 3  Auto"));
    const int row = run.screen().cursorRow();
    // The prompt is that of the code, so the date already typed stands and is not asked again.
    EXPECT_EQ(run.row(row), "Codice oper =>");
}

TEST(LedgerEntry, StepBackTakesTheAmountOffAndRedrawsOverIt) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // Operation 2 steps back to 1 (-50 taken off: 3000), which is typed
    // anew; then the month ends and is saved.
    run.keys(newMonth + op0 + op1 + line("N") + op2 + keys::EndOfMonth + keys::Yes + keys::saveAs("3", "992") +
             keys::No);
    run.run(ledger::run);
    // Spesa takes the place of Benzina in slot 1, and its balance starts from the 3000 left after
    // the step back: 3000 - 120.5 = 2879.5.
    EXPECT_EQ(run.readFile("CA992M03.CCA"), uncalculated(" 1 \r 1 \rStipendio\r 2000 \r 3000 \r\n"
                                                         " 6 \r 2 \rSpesa\r-120.5 \r 2879.5 \r\n"));
}

TEST(LedgerEntry, FullTableGoesStraightToTheClosingQuestions) {
    ScriptedRun run;
    // A limit of 3 still leaves room for four operations, numbered 0 to 3. After the fourth the
    // closing questions come without the end-of-month key, with the balance at 2829.5 + 10 =
    // 2839.5.
    run.writeFile("GEN.ASC", chartText(3));
    run.keys(newMonth + op0 + op1 + op2 + keys::operation("7", "1", "", "10"));
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, ">S a l d o  =>  2839.5\n\n\nDevo salvare i dati nel file m.(S/N)?"));
    EXPECT_FALSE(screenHas(run, "Operazione n.  4"));
}

TEST(LedgerEntry, AppendCarriesOnAfterTheLastOperation) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    // The small month fills slots 0 to 2 and ends on day 6, so entry goes on at slot 3 from its
    // balance: 2829.5 + 100 = 2929.5.
    run.keys(testing::loadMarch992 + keys::entryMenu::ContinueMonth + keys::operation("9", "2", "", "100"));
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run, "La prima operazione linera e' la 3\nMentre l'ultima data e' il 6\n"));
    EXPECT_TRUE(screenHas(run, "Operazione n.  3\n"));
    EXPECT_TRUE(screenHas(run, ">S a l d o  =>  2929.5\n"));
}

TEST(LedgerEntry, NewMonthOverAMonthInMemoryNeedsConfirmation) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M03.CCA", smallMonthFile);
    // "n": nothing changes, the month is saved again whole under another name.
    run.keys(testing::loadMarch992 + keys::entryMenu::NewMonth + keys::No + keys::entryMenu::Save + keys::No +
             keys::saveAs("4", "992"));
    run.run(ledger::run);
    // The comparison covers the computed results as well as the operations, so a refused new month
    // may not clear either.
    EXPECT_EQ(run.readFile("CA992M04.CCA"), smallMonthFile);
}

TEST(LedgerBalance, SmallMonthInSinglePrecision) {
    ScriptedRun run;
    // The operations of the small month with balances of 0. The calculation has to fill in the
    // running balances 3000, 2950 and 2829.5 besides the results and the account rows.
    const std::string month = uncalculated(
        " 1 \r 1 \rStipendio\r 2000 \r 0 \r\n"
        " 5 \r 3 \rBenzina\r-50 \r 0 \r\n"
        " 6 \r 2 \rSpesa\r-120.5 \r 0 \r\n");
    EXPECT_EQ(calculateAndSave(run, month), smallMonthFile);
    EXPECT_FALSE(screenHas(run, "Ho rilevato un errore:"));
}

TEST(LedgerBalance, IncomeOnlyMonthCountsOneAsTheExpense) {
    ScriptedRun run;
    const std::string saved = calculateAndSave(run, uncalculated(" 1 \r 1 \r\r 500 \r 0 \r\n", " 100 \r\n"));
    // With the expense taken as 1: 1 / 500 = .2 %, 500 / 1 = 50000 %, net 499, 499 / 1000 = .499,
    // 499 / 100 = 499 %, 499 / 5000 = .0998 and final balance 100 + 499 = 599.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n") + 2),
              " 500 \r 1 \r .2 \r 50000 \r 499 \r .499 \r 499 \r .0998 \r 599 \r\n");
    // The 1 stands in the totals alone: the rows of the accounts show no expense and no expense
    // percentage.
    EXPECT_NE(saved.find("\r\n 500 \r 0 \r 100 \r 0 \r\n 0 \r 0 \r 0 \r 0 \r\n"), std::string::npos);
}

TEST(LedgerBalance, OpeningBalanceOfZeroGivesNoGrowthRate) {
    ScriptedRun run;
    // The 0 typed replaces the 100 of the file. The growth rate, which divides by the opening
    // balance, is given as 0, and the final balance is the net 499 alone.
    const std::string saved =
        calculateAndSave(run, uncalculated(" 1 \r 1 \r\r 500 \r 0 \r\n", " 100 \r\n"), "0{ENTER}");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n") + 2),
              " 500 \r 1 \r .2 \r 50000 \r 499 \r .499 \r 0 \r .0998 \r 499 \r\n");
}

TEST(LedgerBalance, MismatchOfTheAccountSumsRepeatsWithTheWorkingDisplay) {
    // Both notices are compared letter by letter with the screen, so they must stay spelled
    // exactly as the program shows them; even their last lines differ.
    const std::string incomeNotice =
        "la somma delle varie entrate settorizzate non dal lo stesso valore dato come\n"
        "totale entrate.\n"
        "Ripento l'operazione mostrandoti lo svolgimento\n\n";
    const std::string expenseNotice =
        "la somma delle varie uscite settorizzate non dal lo stesso valore dato come\n"
        "totale uscite.\n"
        "Ripeto l'operazione mostrandoti lo svolgimento\n\n";
    struct Case {
        const char* name;
        std::string operations;
        const std::string& notice;
    };
    // In the first case the total income is 2300 but the accounts add up to 2000; in the last the
    // total expense is 300 and the accounts hold none of it.
    const Case cases[] = {
        // Code 7 belongs to no account of the chart.
        {"code outside the chart", " 1 \r 1 \r\r 2000 \r 0 \r\n 2 \r 7 \r\r 300 \r 0 \r\n", incomeNotice},
        // 2^24 + 1 + 1 is 2^24 as a single-precision running total, but
        // account 2's own sum is 2.
        {"large amounts", " 1 \r 1 \r\r 16777216 \r 0 \r\n 2 \r 2 \r\r 1 \r 0 \r\n 3 \r 2 \r\r 1 \r 0 \r\n",
         incomeNotice},
        // The expense side alone disagrees: it too asks for the second pass.
        {"expense under a code outside the chart", " 1 \r 1 \r\r 2000 \r 0 \r\n 2 \r 7 \r\r-300 \r 0 \r\n",
         expenseNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.writeFile("CA992M03.CCA", uncalculated(c.operations));
        // The save question gets no reply, so the run ends with it on the screen.
        run.keys(testing::loadMarch992 + keys::entryMenu::Back + keys::mainMenu::MonthlyMenu +
                 keys::monthlyMenu::CalculateBalance + keys::Enter + keys::Enter);
        run.run(ledger::run);
        // The second pass shows its working and reports the mismatch again,
        // then completes and asks about the save.
        EXPECT_TRUE(screenHas(run, "Somma entrate ed uscite al relativo conto\n\n>> Entrata   0  nel conto  1"));
        // The save question must follow the notice directly, which shows that a mismatch in the
        // second pass does not start a third.
        EXPECT_TRUE(screenHas(run, "Ho rilevato un errore:\n" + c.notice +
                                       "Vuoi salvare i dati elaborati (tot.entrate/tot.uscite/percentuali) nel file\n"
                                       "mensile (S/N) ?"));
    }
}

TEST(LedgerBalance, EmptyMonthIsNotCalculated) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // The calculation is chosen straight from the main menu, with a chart on disk but no month
    // loaded or typed.
    run.keys(keys::mainMenu::MonthlyMenu + keys::monthlyMenu::CalculateBalance);
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(
        run, "Non nessun dato da elborare in memoria\n\n" + std::string(26, ' ') + "PREMI UN TASTO PER PROSEGUIRE"));
}

}  // namespace
}  // namespace gestiva::ledger
