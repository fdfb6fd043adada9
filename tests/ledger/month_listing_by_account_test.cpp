// SPDX-License-Identifier: GPL-3.0-or-later
// The month listing by account: one account or every account of one
// list, the space and "Q" keys, and the closing question.

#include <gtest/gtest.h>

#include <string>

#include "ledger/program.h"
#include "paced_run.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::contains;
using testing::loadMarch;
using testing::marchFile;
using testing::PacedRun;
using testing::toMonthlyMenu;
namespace keys = test_support::keys::ledger;

// From the main menu: March loaded, the listing by account started.
const std::string listByAccount = loadMarch + toMonthlyMenu + keys::monthlyMenu::ListingByAccount;

const std::string separator = "        =============\r\n";

void startMarch(PacedRun& run) {
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
}

bool backAtMonthlyMenu(PacedRun& run) { return contains(run.row(2), "SOTTO-MENU' STAMPE MENSILI/CALCOLI"); }

TEST(MonthListingByAccount, OneAccountOnPaper) {
    struct Case {
        std::string answers;  // account and list
        std::string paper;
    };
    const Case cases[] = {
        {"1{ENTER}E{ENTER}",
         "\r\n\r\nENTRATE :\r\n\r\n"
         "\r\nStipendio ( 1 )\r\n"
         "Op.  0      18,000.00  Dat  1 Stipendio marzo\r\n" +
             separator + ">TOT =>     18,000.00\r\n"},
        // No code equals 2.6: no rows, but the name and the total of account 3.
        {"2.6{ENTER}u{ENTER}",
         "\r\n\r\nUSCITE  :\r\n\r\n"
         "\r\nAuto ( 2.6 )\r\n" +
             separator + ">TOT =>      1,000.00\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        PacedRun run;
        startMarch(run);
        run.keys(listByAccount + "s" + c.answers + "S");
        run.run(ledger::run);
        EXPECT_EQ(run.printed(), c.paper);
        EXPECT_TRUE(backAtMonthlyMenu(run));
    }
}

TEST(MonthListingByAccount, ScreenRowsAndHeading) {
    PacedRun run;
    startMarch(run);
    run.keys(listByAccount + "n1{ENTER}E{ENTER}");
    run.run(ledger::run);
    const std::string screen = run.screenText();
    // On the screen an income row has two blanks before its note.
    EXPECT_TRUE(contains(screen,
                         "ENTRATE:\n\n\nStipendio ( 1 )\n"
                         "Op.  0      18,000.00  Dat  1  Stipendio marzo\n"
                         "        =============\n"
                         ">TOT =>     18,000.00\n\n"
                         "Hai finito (S/N) ?"));
    const int heading = run.screen().cursorRow() - 5;
    EXPECT_EQ(run.row(heading), "Stipendio ( 1 )");
    EXPECT_EQ(run.screen().cell(heading, 1).fg, 13);
    EXPECT_EQ(run.screen().cell(heading, 1).bg, 4);
    EXPECT_EQ(run.screen().cell(heading, 13).fg, 15);
    EXPECT_EQ(run.screen().cell(heading + 1, 29).fg, 11);  // the day
    EXPECT_EQ(run.screen().cell(heading + 1, 32).fg, 13);  // the note
    EXPECT_EQ(run.printed(), "");
}

TEST(MonthListingByAccount, EveryAccountOfOneList) {
    PacedRun run;
    startMarch(run);
    // A key pause after each of the three expense accounts.
    run.keys(listByAccount + "s{ENTER}U{ENTER}" + "xyz");
    run.run(ledger::run);
    EXPECT_EQ(run.printed(),
              "\r\n\r\nUSCITE  :\r\n\r\n"
              "\r\nAffitto ( 1 )\r\n"
              "Op.  1       2,000.00  Dat  3 Affitto\r\n" +
                  separator + ">TOT =>      2,000.00\r\n" + "\r\n" + "\r\nSpesa ( 2 )\r\n" + separator +
                  ">TOT =>          0.00\r\n" + "\r\n" +
                  "\r\nAuto ( 3 )\r\n"
                  "Op.  3       1,000.00  Dat 15 Benzina\r\n" +
                  separator + ">TOT =>      1,000.00\r\n" + "\r\n");
    // On the screen an expense row has one blank before its note.
    EXPECT_TRUE(contains(run.screenText(), "Auto ( 3 )\nOp.  3       1,000.00  Dat 15 Benzina\n"));
    EXPECT_EQ(run.row(run.screen().cursorRow()), "Hai finito (S/N) ?");
}

TEST(MonthListingByAccount, SpacePausesAndQStops) {
    {
        PacedRun run;
        startMarch(run);
        run.keys(listByAccount + "n1{ENTER}E{ENTER}");
        run.typeAhead(" ");  // pressed while the first row is shown
        run.run(ledger::run);
        const int bar = run.screen().cursorRow();
        EXPECT_TRUE(contains(run.row(bar), "PREMI UN TASTO PER PROSEGUIRE"));
        EXPECT_EQ(run.row(bar - 1), "Op.  0      18,000.00  Dat  1  Stipendio marzo");
    }
    {
        PacedRun run;
        startMarch(run);
        run.keys(listByAccount + "s{ENTER}U{ENTER}");
        run.typeAhead("Q", 1);  // pressed after slot 1, the first expense row
        run.run(ledger::run);
        // No total and no further account, on the screen or on paper.
        EXPECT_TRUE(
            contains(run.screenText(), "Affitto ( 1 )\nOp.  1       2,000.00  Dat  3 Affitto\n\nHai finito (S/N) ?"));
        EXPECT_EQ(run.printed(),
                  "\r\n\r\nUSCITE  :\r\n\r\n\r\nAffitto ( 1 )\r\nOp.  1       2,000.00  Dat  3 Affitto\r\n");
    }
}

TEST(MonthListingByAccount, QuestionsAskedAgain) {
    PacedRun run;
    startMarch(run);
    // Account 4 and list "X" are asked again on their rows; "x" at the
    // closing question asks it again, "N" goes back to the account; an
    // empty list answer then ends the function.
    run.keys(listByAccount + "n4{ENTER}2{ENTER}X{ENTER}E{ENTER}xN{ENTER}{ENTER}");
    run.run(ledger::run);
    EXPECT_TRUE(backAtMonthlyMenu(run));
    PacedRun before;
    startMarch(before);
    before.keys(listByAccount + "n4{ENTER}2{ENTER}X{ENTER}E{ENTER}xN");
    before.run(ledger::run);
    const std::string screen = before.screenText();
    EXPECT_TRUE(contains(screen, "N. ([ENTER] per tutti) => 2\n\nE o U => E\n\nENTRATE:\n"));
    EXPECT_TRUE(contains(screen, "Hai finito (S/N) ? x\n\n\n\nHai finito (S/N) ? N\n"));
    EXPECT_EQ(before.row(before.screen().cursorRow()), "N. ([ENTER] per tutti) =>");
}

}  // namespace
}  // namespace gestiva::ledger
