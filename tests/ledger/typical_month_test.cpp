// SPDX-License-Identifier: GPL-3.0-or-later
// A typical month end to end in the ledger, as a user goes through it: a
// new month with the account list, a wrong account, a step back; the save
// and the balance calculation offered at its end; the month loaded back
// and its balance printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva {
namespace {

const std::string chart =
    " 300           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio. . . . . .\r\nRegali . . . . . . .\r\nU\r\n"
    "Affitto. . . . . . .\r\nSpesa. . . . . . . .\r\nAuto . . . . . . . .\r\n";

using test_support::crlfLines;
namespace keys = test_support::keys::ledger;
using keys::line;
using keys::operation;

bool has(const std::vector<std::string>& all, const std::string& line) {
    for (const std::string& l : all)
        if (l == line) return true;
    return false;
}

TEST(TypicalMonth, EnterSaveCalculateLoadAndPrintTheBalance) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chart);
    std::string script = keys::newMonth("1000");
    script += line("1") + line("?") + line("1") + line("Stipendio") + line("2000");  // the list, then code 1
    script += operation("5", "3", "Benzina", "50");                                  // income 3 has no name
    script += operation("5", "3", "Benzina", "-50");
    script += operation("6", "2", "Spesa", "-100");
    script += line("N");  // back to operation 2
    script += operation("6", "2", "Spesa", "-120.5");
    script += keys::EndOfMonth;
    script += "S" + keys::saveAs("3", "992");  // saved as March of 992
    script += "S" + keys::Enter + "S" + "S";   // calculated, saved again
    run.keys(script);
    run.keys(keys::entryMenu::Back + keys::mainMenu::MonthlyMenu + keys::monthlyMenu::Load + keys::drive() +
             keys::monthName("3", "992"));                                                              // loaded back
    run.keys(keys::monthlyMenu::BalanceReport + "S" + keys::monthlyMenu::Back + keys::mainMenu::Quit);  // on paper
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);

    EXPECT_EQ(run.readFile("CA992M03.CCA"),
              " 2000 \r 170.5 \r 8.525 \r 1173.021 \r 1829.5 \r 1.8295 \r 182.95 \r .3659 \r 2829.5 \r\n"
              " 2000 \r 0 \r 100 \r 0 \r\n"
              " 0 \r 120.5 \r 0 \r 70.67448 \r\n"
              " 0 \r 50 \r 0 \r 29.32551 \r\n"
              " 1000 \r\n"
              " 1 \r 1 \rStipendio\r 2000 \r 3000 \r\n"
              " 5 \r 3 \rBenzina\r-50 \r 2950 \r\n"
              " 6 \r 2 \rSpesa\r-120.5 \r 2829.5 \r\n");

    const std::vector<std::string> paper = crlfLines(run.printed());
    ASSERT_GE(paper.size(), 3u) << run.printed();
    EXPECT_EQ(paper[1], "B I L A N C I O  del MARZO      1992 ");
    EXPECT_TRUE(has(paper, " 1  Stipendio. . . . . . L.     2,000.00   % 100.00")) << run.printed();
    EXPECT_TRUE(has(paper, " 2  Spesa. . . . . . . . L.       120.50   %  70.67"));
    EXPECT_TRUE(has(paper, " 3  Auto . . . . . . . . L.        50.00   %  29.33"));
    EXPECT_TRUE(has(paper, "TOTALE                            170.50     100.00"));
    EXPECT_TRUE(has(paper, "S a l d o in. m.         1,000.00"));
    EXPECT_TRUE(has(paper, "Tot U S C I T E            170.50"));
    EXPECT_TRUE(has(paper, "T O T A L E              2,829.50"));
    // The program ended from the main menu: the screen cleared, nothing else.
    EXPECT_EQ(run.screenText().find_first_not_of("\n "), std::string::npos);
}

}  // namespace
}  // namespace gestiva
