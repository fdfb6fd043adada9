// SPDX-License-Identifier: GPL-3.0-or-later
// The balance report of the month in memory, on paper and on the screen.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::contains;
using testing::loadMarch;
using testing::marchFile;
using testing::toMonthlyMenu;
namespace keys = test_support::keys::ledger;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The paper of the March balance, line by line: the title, the income and
// expense pages (rows, "=" under the amounts and the shares, the total),
// the balance page (its total worked out again: 20000 - 3000 + 1000, not
// the stored 12345) and the ratio page.
const std::string marchBalancePaper =
    std::string() + "\r\n" + "B I L A N C I O  del MARZO      1992 \r\n" + "\r\n" + "\r\n" + "E N T R A T E\r\n" +
    "\r\n" + " 1  Stipendio" + blanks(12) + "L.    18,000.00   %  90.00\r\n" + " 2  Regali" + blanks(15) +
    "L.     2,000.00   %  10.00\r\n" + blanks(27) + "=============     ======\r\n" + "TOTALE" + blanks(21) +
    "    20,000.00     100.00\r\n" + "\r\n" + "\r\n" + "U S C I T E\r\n" + "\r\n" + " 1  Affitto" + blanks(14) +
    "L.     2,000.00   %  66.67\r\n" + " 2  Spesa" + blanks(16) + "L.         0.00   %   0.00\r\n" + " 3  Auto" +
    blanks(17) + "L.     1,000.00   %  33.33\r\n" + blanks(27) + "=============     ======\r\n" + "TOTALE" +
    blanks(21) + "     3,000.00     100.00\r\n" + "\r\n" + "\r\n" + "S a l d o in. m.         1,000.00\r\n" +
    "Tot E N T R A T E       20,000.00\r\n" + "Tot U S C I T E          3,000.00\r\n" +
    "                   ==============\r\n" + "T O T A L E             18,000.00\r\n" + "\r\n" + "\r\n" +
    "RAPPORTO % U/E - >    15.00\r\n" + "RAPPORTO % E/U - >   666.67\r\n" + "SALDO  E-U - - - >     +17,000.00\r\n" +
    "CRESCITA REALE - >      +17.00\r\n" + "TASSO % CRESCITA >  +1700.00\r\n" + "CRESCITA - - - - >         +3\r\n";

// Loads March and answers "Devo stampare (S/N) ? " with `answer`.
std::string balanceKeys(const std::string& answer) {
    return loadMarch + toMonthlyMenu + keys::monthlyMenu::BalanceReport + answer;
}

bool backAtMonthlyMenu(ScriptedRun& run) { return contains(run.row(2), "SOTTO-MENU' STAMPE MENSILI/CALCOLI"); }

TEST(BalanceReport, PrintsTheFourPagesWithoutWaiting) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(balanceKeys(keys::Yes));
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.printed(), marchBalancePaper);
    // No key was asked for between the pages: the report ran to its end.
    EXPECT_TRUE(backAtMonthlyMenu(run));
}

TEST(BalanceReport, TitleLineFollowsTheFileName) {
    struct Case {
        std::string name;
        std::string keys;  // from the main menu to the sub-menu holding the month
        std::string title;
        std::string file = "CA991M12.CCA";  // on drive A
    };
    const Case cases[] = {
        // Loaded from drive A: the prefix is not part of the month and year.
        {"drive", keys::loadMonth("12", "991", "A"), "B I L A N C I O  del DICEMBRE   1991 \r\n\r\n"},
        // Only entered, never saved: the title stands alone.
        {"unnamed",
         keys::newMonth("1000") + keys::operation("1", "1", "x", "5") + keys::EndOfMonth + keys::No + keys::No,
         "B I L A N C I O  \r\n\r\n\r\n"},
        // The years of this century: below 900 the three digits count from
        // 2000; 900 and above are still the 1900s. The file name keeps them.
        {"026", keys::loadMonth("3", "026", "A"), "B I L A N C I O  del MARZO      2026 \r\n\r\n", "CA026M03.CCA"},
        {"899", keys::loadMonth("3", "899", "A"), "B I L A N C I O  del MARZO      2899 \r\n\r\n", "CA899M03.CCA"},
        {"900", keys::loadMonth("3", "900", "A"), "B I L A N C I O  del MARZO      1900 \r\n\r\n", "CA900M03.CCA"},
        {"992", keys::loadMonth("3", "992", "A"), "B I L A N C I O  del MARZO      1992 \r\n\r\n", "CA992M03.CCA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText(30));
        std::filesystem::create_directories(run.driveDir('A'));
        std::ofstream(run.driveDir('A') / c.file, std::ios::binary) << marchFile;
        run.keys(c.keys + toMonthlyMenu + keys::monthlyMenu::BalanceReport + keys::Yes);
        run.run(ledger::run);
        EXPECT_EQ(run.printed().substr(0, 2 + c.title.size() + 2), "\r\n" + c.title + "\r\n");
    }
}

TEST(BalanceReport, ScreenRowsInTheirColumnsAndColours) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(balanceKeys(keys::No));
    run.run(ledger::run);
    // Waiting at the end of the income page.
    EXPECT_EQ(run.row(1), "E N T R A T E");
    EXPECT_EQ(run.screen().cell(1, 1).fg, 0);
    EXPECT_EQ(run.screen().cell(1, 1).bg, 15);
    EXPECT_EQ(run.row(3), " 1  Stipendio" + blanks(12) + "L.    18,000.00   %  90.00");
    EXPECT_EQ(run.row(5), blanks(27) + "=============     ======");
    EXPECT_EQ(run.row(6), "TOTALE" + blanks(21) + "    20,000.00     100.00");
    const std::pair<int, int> colours[] = {{1, 15}, {5, 11}, {26, 7}, {36, 14}, {44, 7}, {47, 12}};
    for (const auto& [column, fg] : colours) {
        SCOPED_TRACE(column);
        EXPECT_EQ(run.screen().cell(3, column).fg, fg);
        EXPECT_EQ(run.screen().cell(3, column).bg, 1);
    }
    EXPECT_TRUE(contains(run.row(9), "PREMI UN TASTO PER PROSEGUIRE"));
    EXPECT_EQ(run.printed(), "");
}

// A chart of 17 named income accounts (and one expense account).
std::string seventeenAccountChart() {
    std::string text = " 30           17             0             - - -  s p a z i o\r\nE\r\n";
    for (int k = 1; k <= 17; ++k) text += "Conto " + std::to_string(k) + "\r\n";
    return text + "U\r\nSpesa\r\n";
}

TEST(BalanceReport, KeyPausesOnlyWithThePrintFlagOff) {
    // With the flag off: after row 16, after each of the four pages.
    for (int keysAfter = 0; keysAfter <= 5; ++keysAfter) {
        SCOPED_TRACE(keysAfter);
        ScriptedRun run;
        run.writeFile("GEN.ASC", seventeenAccountChart());
        run.writeFile("CA992M03.CCA", testing::longMonthFile(2, 17));
        run.keys(balanceKeys(keys::No) + std::string(static_cast<std::size_t>(keysAfter), 'x'));
        run.run(ledger::run);
        EXPECT_EQ(backAtMonthlyMenu(run), keysAfter == 5);
        if (keysAfter == 0) {
            EXPECT_EQ(run.row(18).substr(0, 12), "16  Conto 16");
            EXPECT_TRUE(contains(run.row(19), "PREMI UN TASTO PER PROSEGUIRE"));
        }
        if (keysAfter == 1) {
            EXPECT_TRUE(contains(run.screenText(), "17  Conto 17"));
        }
    }
    // With the flag on it never waits.
    ScriptedRun run;
    run.writeFile("GEN.ASC", seventeenAccountChart());
    run.writeFile("CA992M03.CCA", testing::longMonthFile(2, 17));
    run.keys(balanceKeys(keys::Yes));
    run.run(ledger::run);
    EXPECT_TRUE(backAtMonthlyMenu(run));
    EXPECT_TRUE(contains(run.printed(), "17  Conto 17"));
}

TEST(BalanceReport, PrinterFailureResumesAtTheFailedLine) {
    for (const bool pressF1 : {false, true}) {
        SCOPED_TRACE(pressF1);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText(30));
        run.writeFile("CA992M03.CCA", marchFile);
        // The 8th line on paper (" 2  Regali ...") fails for want of paper.
        run.machine().printer().failSend(8, 27);
        run.keys(balanceKeys(keys::Yes) + (pressF1 ? keys::Retry : ""));
        run.run(ledger::run);
        if (!pressF1) {
            // The error screen, under the first income row.
            EXPECT_TRUE(contains(run.screenText(), " 1  Stipendio" + blanks(12) + "L.    18,000.00   %  90.00\n" +
                                                       " 2  Regali" + blanks(15) + "L.     2,000.00   %  10.00\n" +
                                                       "Errore n. 27  alla linea 710\n"
                                                       "la stampante e' senza carta\n"
                                                       "Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit\n>"));
            EXPECT_EQ(run.printed(), marchBalancePaper.substr(0, marchBalancePaper.find(" 2  Regali")));
        } else {
            // The failed line is printed once and the report goes on.
            EXPECT_EQ(run.printed(), marchBalancePaper);
            EXPECT_TRUE(backAtMonthlyMenu(run));
        }
    }
}

}  // namespace
}  // namespace gestiva::ledger
