// SPDX-License-Identifier: GPL-3.0-or-later
// A user types a comma into a ledger entry field: the notice that asks
// for the line again must be readable where it appears.

#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "ledger_fixture.h"
#include "tests/support/text_search.h"

namespace gestiva::ledger::testing {
namespace {

using test_support::rowOf;
namespace keys = test_support::keys::ledger;

TEST(TypedLineNotice, CommaInTheOpeningBalanceGivesAReadableNotice) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // A new month: the opening balance typed as "1,5", then again as 1500.
    run.keys(keys::newMonth("1,5") + keys::line("1500"));
    run.run(ledger::run);
    const int row = rowOf(run, std::string(TypedLineRefusal));
    ASSERT_GT(row, 0) << run.screenText();
    EXPECT_EQ(run.row(row - 1), "Saldo a inizio mese => 1,5");
    // The entry field is black on light grey; the notice must not be light
    // cyan on that light grey.
    const Cell& notice = run.screen().cell(row, 1);
    EXPECT_EQ(notice.bg, 7);
    EXPECT_EQ(notice.fg, 0);
    // The line is typed again below it and taken.
    EXPECT_EQ(run.row(row + 1), "1500");
    EXPECT_NE(run.screenText().find("Operazione n.  0"), std::string::npos);
}

}  // namespace
}  // namespace gestiva::ledger::testing
