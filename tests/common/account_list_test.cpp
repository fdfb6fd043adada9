// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "common/account_list.h"
#include "common/chart.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

// showAccountList is run on a scripted machine, and the rows it leaves and the keys it uses up are
// checked. A test that gives enough keys counts its pauses by the keys left over. A test that
// gives too few stops at a pause with InputExhausted and looks at the screen as it stood there.
// chartWith sets the account count apart from the number of names, so a list can have rows with no
// name on either side.
ChartOfAccounts chartWith(float count, int incomes, int expenses) {
    ChartOfAccounts c;
    c.accountCount = count;
    for (int i = 1; i <= incomes; ++i) c.incomeNames.push_back(fitName("Entrata " + std::to_string(i)));
    for (int i = 1; i <= expenses; ++i) c.expenseNames.push_back(fitName("Uscita " + std::to_string(i)));
    return c;
}

TEST(AccountList, PausesAfterRowSixteenAndAtAnEmptyRow) {
    ScriptedRun run;
    run.keys("12z");
    // With a count of 30 and 20 names, the list pauses after row 16 and again at the empty row 21.
    // That takes "1" and "2" and leaves "z".
    showAccountList(run.machine(), chartWith(30, 20, 5));
    EXPECT_EQ(run.frontEnd().keysLeft(), 1u);  // two pauses

    ScriptedRun twenty;
    twenty.keys("1z");
    // The same names with a count of 20 end before an empty row is reached, so only the pause
    // after row 16 takes a key.
    showAccountList(twenty.machine(), chartWith(20, 20, 5));
    EXPECT_EQ(twenty.frontEnd().keysLeft(), 1u);  // one pause
}

TEST(AccountList, RowsAndWhereThePausesFall) {
    ScriptedRun run;
    EXPECT_THROW(showAccountList(run.machine(), chartWith(30, 20, 5)), InputExhausted);
    const int bar = run.screen().cursorRow();
    EXPECT_EQ(run.row(bar).substr(26, 14), "PREMI UN TASTO");
    EXPECT_EQ(run.row(bar - 1), "16  " + fitName("Entrata 16"));
    // Sixteen rows stand above the bar, so the first is at bar - 16. Number, name and gap take 4 +
    // 20 + 15 columns, which puts the expenses at column 40, under their heading.
    EXPECT_EQ(run.row(bar - 16), " 1  " + fitName("Entrata 1") + std::string(15, ' ') + " 1  " + fitName("Uscita 1"));
    EXPECT_EQ(run.screen().cell(bar - 1, 1).fg, 15);
    EXPECT_EQ(run.screen().cell(bar - 1, 1).bg, 4);
    EXPECT_EQ(run.screen().cell(bar - 1, 5).fg, 11);
    EXPECT_EQ(run.row(bar - 17), "ENTRATE" + std::string(32, ' ') + "USCITE");

    ScriptedRun second;  // the second pause stands on row 21's place
    // One key gets past the pause after row 16, and the run then stops at the second one.
    second.keys("1");
    EXPECT_THROW(showAccountList(second.machine(), chartWith(30, 20, 5)), InputExhausted);
    const int bar2 = second.screen().cursorRow();
    EXPECT_EQ(second.row(bar2).substr(26, 14), "PREMI UN TASTO");
    EXPECT_EQ(second.row(bar2 - 1), "20  " + fitName("Entrata 20"));
}

TEST(AccountList, EndsWithAnEmptyLine) {
    ScriptedRun run;
    showAccountList(run.machine(), chartWith(2, 2, 1));
    EXPECT_EQ(run.row(3), " 1  " + fitName("Entrata 1") + std::string(15, ' ') + " 1  " + fitName("Uscita 1"));
    EXPECT_EQ(run.row(4), " 2  " + fitName("Entrata 2"));
    EXPECT_EQ(run.screen().cursorRow(), 6);
}

}  // namespace
}  // namespace gestiva
