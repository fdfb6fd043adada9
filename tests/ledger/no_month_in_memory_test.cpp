// Every function of the month in memory refuses an empty month the same
// way: its notice in light cyan on blue, an empty line, the key pause, and
// back to its sub-menu with nothing asked.

#include <gtest/gtest.h>

#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/ledger_dialogue.h"

namespace gestiva::ledger {
namespace {

// The first row, from the top, that begins with `text`; 0 when none does.
int rowStarting(const ScriptedRun& run, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (run.row(r).rfind(text, 0) == 0) return r;
    return 0;
}

TEST(NoMonthInMemory, EachFunctionShowsItsNoticeAndPausesOnce) {
    struct Case {
        const char* keys;  // main menu item, then the sub-menu item
        std::string notice;
    };
    const Case cases[] = {
        {"12", "Nessun dato in meoria"},               // continue the month
        {"13", "Non hai nulla in memoria"},            // correct an operation
        {"14", "Non hai caricato il file mensile"},    // month listing
        {"21", "Non nessun dato da elborare in memoria"},  // balance calculation
        {"24", "Nessun dato in memoria"},              // balance report
        {"25", "Non hai nulla in memoria"},            // listing by account
        {"26", "Non hai caricato il file mensile"},    // month listing, monthly sub-menu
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
        again.keys(std::string(c.keys) + " ");
        again.run(ledger::run);
        EXPECT_EQ(rowStarting(again, c.notice), 0) << again.screenText();
    }
}

}  // namespace
}  // namespace gestiva::ledger
