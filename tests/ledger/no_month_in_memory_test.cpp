// SPDX-License-Identifier: GPL-3.0-or-later
// Every function of the month in memory refuses an empty month the same
// way: its notice in light cyan on blue, an empty line, the key pause, and
// back to its sub-menu with nothing asked.

#include <gtest/gtest.h>

#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/ledger_dialogue.h"
#include "tests/support/text_search.h"

namespace gestiva::ledger {
namespace {

using test_support::rowStarting;
namespace keys = test_support::keys::ledger;
namespace entry = keys::entryMenu;
namespace monthly = keys::monthlyMenu;

std::string fromEntryMenu(const std::string& choice) { return keys::mainMenu::EntryMenu + choice; }
std::string fromMonthlyMenu(const std::string& choice) { return keys::mainMenu::MonthlyMenu + choice; }

TEST(NoMonthInMemory, EachFunctionShowsItsNoticeAndPausesOnce) {
    struct Case {
        std::string keys;  // main menu item, then the sub-menu item
        std::string notice;
    };
    const Case cases[] = {
        {fromEntryMenu(entry::ContinueMonth), "Nessun dato in meoria"},
        {fromEntryMenu(entry::Correction), "Non hai nulla in memoria"},
        {fromEntryMenu(entry::MonthListing), "Non hai caricato il file mensile"},
        {fromMonthlyMenu(monthly::CalculateBalance), "Non nessun dato da elborare in memoria"},
        {fromMonthlyMenu(monthly::BalanceReport), "Nessun dato in memoria"},
        {fromMonthlyMenu(monthly::ListingByAccount), "Non hai nulla in memoria"},
        {fromMonthlyMenu(monthly::MonthListing), "Non hai caricato il file mensile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedRun run;
        run.writeFile("GEN.ASC", test_support::threeAccountChart(300));
        run.keys(c.keys);
        run.run(ledger::run);  // ends waiting at the key pause
        const int r = rowStarting(run, c.notice);
        ASSERT_GT(r, 0) << run.screenText();
        EXPECT_EQ(run.screen().cell(r, 1).fg, 11);
        EXPECT_EQ(run.screen().cell(r, 1).bg, 1);
        EXPECT_EQ(run.row(r + 1).find_first_not_of(' '), std::string::npos);
        EXPECT_NE(run.row(r + 2).find("PREMI UN TASTO PER PROSEGUIRE"), std::string::npos);

        // One key leaves the pause, and the function asks nothing more:
        // the sub-menu is back, waiting for its choice.
        ScriptedRun again;
        again.writeFile("GEN.ASC", test_support::threeAccountChart(300));
        again.keys(c.keys + " ");
        again.run(ledger::run);
        EXPECT_EQ(rowStarting(again, c.notice), 0) << again.screenText();
    }
}

}  // namespace
}  // namespace gestiva::ledger
