// A user types a comma into a ledger entry field: the notice that asks
// for the line again must be readable where it appears.

#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "ledger/program.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

const std::string chart =
    " 300           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";

int rowOf(ScriptedRun& run, const std::string& text) {
    for (int r = 1; r <= TextScreen::Rows; ++r)
        if (run.row(r) == text) return r;
    return 0;
}

TEST(QaTypedLineNotice, CommaInTheOpeningBalanceGivesAReadableNotice) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chart);
    // Main menu 1, entry sub-menu 1: the opening balance typed as "1,5",
    // then again as 1500.
    run.keys("111,5{ENTER}1500{ENTER}");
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
}  // namespace gestiva
