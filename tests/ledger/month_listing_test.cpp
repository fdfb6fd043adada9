// SPDX-License-Identifier: GPL-3.0-or-later
// The month listing: day range, short and long forms on the screen and on
// paper, its key pauses, and a printer failure in the middle.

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
namespace keys = test_support::keys::ledger;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// From the main menu: March loaded, the listing of the entry sub-menu.
const std::string listMarch = loadMarch + keys::entryMenu::MonthListing;

const std::string openingPaper = "\r\n\r\nS a l d o (a inizio mese) =>  1000 \r\n\r\n";

// The short form of days 2 to 12 on paper: day 1 is passed over, day 15
// ends the listing.
const std::string shortFormDays2To12 =
    openingPaper + "Op. Data Conto                         Importo         Saldo  Commento\r\n" + std::string(79, '-') +
    "\r\n" + "\r\n" + " 1   3   1 Affitto      -2,000.00     17,000.00  Affitto\r\n" +
    // The note cut to its first 14 characters.
    " 2  10   2 Regali       2,000.00     19,000.00  Regalo della n\r\n" + "\r\n";

bool backAtEntryMenu(PacedRun& run) { return contains(run.row(2), "SOTTO-MENU' IMMISSIONI"); }

// The row above the key-pause bar the listing is waiting at.
std::string rowAboveBar(PacedRun& run) {
    const int row = run.screen().cursorRow();
    EXPECT_TRUE(contains(run.row(row), "PREMI UN TASTO PER PROSEGUIRE"));
    return run.row(row - 1);
}

TEST(MonthListing, ShortFormOnPaper) {
    PacedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(listMarch + "2{ENTER}12{ENTER}ss");
    run.run(ledger::run);
    EXPECT_EQ(run.printed(), shortFormDays2To12);
    // The same rows on the screen, in their colours.
    const int row = run.screen().cursorRow() - 2;
    EXPECT_EQ(run.row(row), " 2  10   2 Regali       2,000.00     19,000.00  Regalo della n");
    const std::pair<int, int> colours[] = {{2, 15}, {6, 10}, {10, 13}, {12, 11}, {30, 14}, {49, 12}};
    for (const auto& [column, fg] : colours) {
        SCOPED_TRACE(column);
        EXPECT_EQ(run.screen().cell(row, column).fg, fg);
    }
    EXPECT_TRUE(contains(run.screenText(), "S a l d o  (a inizio mese) =>  1000\n"));
    EXPECT_EQ(run.screen().cell(row - 4, 1).fg, 10);
    EXPECT_EQ(run.screen().cell(row - 4, 1).bg, 5);
}

TEST(MonthListing, LongFormOnPaperAndScreen) {
    PacedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(listMarch + "3{ENTER}3{ENTER}ns");
    run.run(ledger::run);
    EXPECT_EQ(run.printed(), openingPaper + "\r\n" + std::string(77, '-') + "\r\n" +
                                 "Operazione n.  1 \r\n"
                                 "Data 3       Importo    -2,000.00\r\n"
                                 "          S A L D O  =>  17,000.00\r\n"
                                 "N. Conto  1  Motivo Affitto\r\n"
                                 "Note => Affitto\r\n"
                                 "\r\n");
    const std::string screen = run.screenText();
    EXPECT_TRUE(contains(screen, std::string(79, '-') + "\n"
                                                        "Operazione n.  1\n"
                                                        "Data 3   Importo    -2,000.00\n"
                                                        "          S a l d o =>  17,000.00\n"
                                                        "N. Conto  1  Conto Affitto\n"
                                                        "Note => Affitto\n"));
}

TEST(MonthListing, DayRangeAskedAgainOnTheSameRowAndEndedByALaterDay) {
    PacedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    // Days 12, 25, 15: the 25 ends the listing before the 15.
    run.writeFile("CA992M03.CCA", testing::longMonthFile(0) + " 12 \r 1 \runo\r 5 \r 5 \r\n" +
                                      " 25 \r 1 \rdue\r 6 \r 11 \r\n" + " 15 \r 1 \rtre\r 7 \r 18 \r\n");
    run.keys(listMarch + "31{ENTER}10{ENTER}40{ENTER}20{ENTER}ss");
    run.run(ledger::run);
    EXPECT_TRUE(contains(run.screenText(), "Giorno part  => 10\n\nGiorno arriv => 20\n"));
    EXPECT_TRUE(contains(run.printed(), " 0  12   1 Stipendio"));
    EXPECT_FALSE(contains(run.printed(), "due"));
    EXPECT_FALSE(contains(run.printed(), "tre"));
}

TEST(MonthListing, KeyPauses) {
    struct Case {
        std::string name;
        std::string formAndPrint;  // answers to "Forma breve" and "Stampo"
        int typedAheadAfterPolls;  // -1: no key pressed during the listing
        int keysAsked;             // key pauses, the closing one included
        std::string firstPauseAfter;
    };
    // Twenty operations: op n is day n + 1, income 10 (n + 1).
    const Case cases[] = {
        // Short form on the screen: after operation 0 and operation 16.
        {"short screen", "sn", -1, 3, " 0   1   1 Stipendio"},
        // With the printer on only a key pressed stops it.
        {"short paper", "ss", -1, 1, ""},
        {"short paper, key at op 5", "ss", 5, 2, " 5   6   1 Stipendio"},
        // The long form waits only for a key pressed during it.
        {"long screen", "nn", -1, 1, ""},
        {"long screen, key at op 0", "nn", 0, 2, "Note => op 0"},
    };
    for (const Case& c : cases) {
        for (int keys = 0; keys <= c.keysAsked; ++keys) {
            SCOPED_TRACE(c.name + ", keys " + std::to_string(keys));
            PacedRun run;
            run.writeFile("GEN.ASC", chartText(30));
            run.writeFile("CA992M03.CCA", testing::longMonthFile(20));
            run.keys(listMarch + "{ENTER}{ENTER}" + c.formAndPrint);
            if (c.typedAheadAfterPolls >= 0) run.typeAhead("x", c.typedAheadAfterPolls);
            run.keys(std::string(static_cast<std::size_t>(keys), 'y'));
            run.run(ledger::run);
            EXPECT_EQ(backAtEntryMenu(run), keys == c.keysAsked);
            if (keys == 0 && !c.firstPauseAfter.empty()) {
                EXPECT_EQ(rowAboveBar(run).substr(0, c.firstPauseAfter.size()), c.firstPauseAfter);
            }
            if (keys == 1 && c.name == "short screen") {
                EXPECT_EQ(rowAboveBar(run).substr(0, 10), "16  17   1");
            }
        }
    }
}

// A function key pressed during the listing is taken whole: one key pause
// there, which waits, instead of the letters of its text ("PAUSE") ending
// pauses of their own.
TEST(MonthListing, FunctionKeyPressedDuringTheListingPausesOnce) {
    PacedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", testing::longMonthFile(20));
    run.keys(listMarch + "{ENTER}{ENTER}" + "ss");
    run.typeAhead("{F1}", 5);
    run.run(ledger::run);
    EXPECT_EQ(rowAboveBar(run).substr(0, 20), " 5   6   1 Stipendio");
}

TEST(MonthListing, NothingInMemoryFromBothSubMenus) {
    for (const std::string& item : {keys::mainMenu::EntryMenu + keys::entryMenu::MonthListing,
                                    keys::mainMenu::MonthlyMenu + keys::monthlyMenu::MonthListing}) {
        SCOPED_TRACE(item);
        PacedRun run;
        run.writeFile("GEN.ASC", chartText(30));
        run.keys(item);
        run.run(ledger::run);
        EXPECT_TRUE(contains(run.row(2), "STAMPA E VISUALIZZA DATI MENSILI"));
        EXPECT_TRUE(contains(run.screenText(), "Non hai caricato il file mensile\n\n" + blanks(26) + "PREMI"));
    }
}

TEST(MonthListing, PrinterFailureResumesAtTheFailedLine) {
    PacedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
    // The 9th line, the row of operation 2, finds the printer off twice.
    run.machine().printer().failSend(9, 24, 2);
    run.keys(listMarch + "2{ENTER}12{ENTER}ss{F1}{F1}");
    run.run(ledger::run);
    // Each line once: the failed one sent again, none twice.
    EXPECT_EQ(run.printed(), shortFormDays2To12);
    EXPECT_TRUE(contains(run.screenText(), "Errore n. 24  alla linea 610\n"));
}

}  // namespace
}  // namespace gestiva::ledger
