// SPDX-License-Identifier: GPL-3.0-or-later
// The chain of month balances: a new month after months without a file
// opens with the last month's closing balance, a late movement that
// changes a month's closing balance is told for the months after it and
// carried into them with --ricollega, and one run of twelve months gives
// the same bytes as twelve runs of one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/calendar_year.h"
#include "common/month_file_ledger.h"
#include "tests/import/month_fixture.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

using test::importMonth;
using test::monthOf;
using test::movement;
using test_support::contains;

float closing(const MonthLedger& m) {
    const std::size_t n = m.operationCount();
    return n == 0 ? m.openingBalance : m.operations[n - 1].balance;
}

TEST(MonthChain, ANewMonthAfterAGapOpensWithTheLastMonthsClosingBalance) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const std::vector<StatementMovement> movements = {movement(2, 2, 3, "STIPENDIO", "1000", true),
                                                      movement(3, 4, 5, "ESSELUNGA", "100", false)};
    const test::MonthRun imported = importMonth(run, movements, {"--saldo-iniziale", "500"});
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    EXPECT_FALSE(run.fileExists("CA026M04.CCA"));
    const MonthLedger may = monthOf(run.readFile("CA026M05.CCA"));
    EXPECT_EQ(may.openingBalance, 1500.0f);
    EXPECT_EQ(closing(may), 1400.0f);
    // A month after the gap in a later run, too.
    const test::MonthRun june =
        importMonth(run, {movement(2, 3, 7, "ESSELUNGA", "50", false)}, {"--saldo-iniziale", "9999"});
    ASSERT_EQ(june.status, ExitDone) << june.err;
    EXPECT_EQ(monthOf(run.readFile("CA026M07.CCA")).openingBalance, 1400.0f);
}

TEST(MonthChain, ALateMovementIsToldForTheMonthsAfterAndCarriedIntoThemWithRicollega) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    ASSERT_EQ(importMonth(run,
                          {movement(2, 2, 3, "STIPENDIO", "2000", true), movement(3, 3, 4, "ESSELUNGA", "30", false),
                           movement(4, 3, 6, "ESSELUNGA", "20", false)},
                          {"--saldo-iniziale", "-469.60"})
                  .status,
              ExitDone);
    EXPECT_EQ(monthOf(run.readFile("CA026M04.CCA")).openingBalance, 1530.40f);
    const std::string april = run.readFile("CA026M04.CCA");
    const std::vector<StatementMovement> late = {movement(5, 28, 3, "ESSELUNGA", "8", false)};

    const test::MonthRun told = importMonth(run, late);
    ASSERT_EQ(told.status, ExitDone) << told.err;
    EXPECT_TRUE(contains(told.err,
                         "importa: CA026M04.CCA: comincia con 1530.4 ma CA026M03.CCA finisce con 1522.4: "
                         "--ricollega porta il saldo nei mesi dopo"))
        << told.err;
    EXPECT_EQ(run.readFile("CA026M04.CCA"), april);

    // The same statement again with --ricollega: nothing added, the
    // chain carried into April and, over May without a file, June.
    const test::MonthRun relinked = importMonth(run, late, {"--ricollega"});
    ASSERT_EQ(relinked.status, ExitDone) << relinked.err;
    EXPECT_TRUE(contains(relinked.err,
                         "CA026M04.CCA: saldo iniziale portato da 1530.4 a 1522.4, il saldo finale di "
                         "CA026M03.CCA"))
        << relinked.err;
    const MonthLedger aprilNow = monthOf(run.readFile("CA026M04.CCA"));
    EXPECT_EQ(aprilNow.openingBalance, 1522.40f);
    EXPECT_EQ(closing(aprilNow), 1492.40f);
    EXPECT_EQ(monthOf(run.readFile("CA026M06.CCA")).openingBalance, closing(aprilNow));
    const test::MonthRun again = importMonth(run, late);
    EXPECT_FALSE(contains(again.err, "comincia con")) << again.err;
}

TEST(MonthChain, OneRunOfTwelveMonthsAndTwelveRunsOfOneGiveTheSameBytes) {
    std::vector<StatementMovement> year;
    const char* amounts[] = {"1234.56", "0.10", "77.77", "1000.01", "3.33", "450.45",
                             "9.99",    "0.07", "123.4", "2222.22", "5.55", "61.16"};
    for (int month = 1; month <= 12; ++month) {
        year.push_back(movement(2 * month, 3, month, "STIPENDIO", amounts[month - 1], true));
        year.push_back(movement(2 * month + 1, 9, month, "ESSELUNGA", amounts[12 - month], false));
    }
    ScriptedRun once;
    once.writeFile("GEN.ASC", test::chartText());
    ASSERT_EQ(importMonth(once, year, {"--saldo-iniziale", "0.3"}).status, ExitDone);
    ScriptedRun monthly;
    monthly.writeFile("GEN.ASC", test::chartText());
    for (int month = 1; month <= 12; ++month) {
        const std::vector<StatementMovement> one(year.begin() + 2 * (month - 1), year.begin() + 2 * month);
        ASSERT_EQ(importMonth(monthly, one, {"--saldo-iniziale", "0.3"}).status, ExitDone);
    }
    for (int month = 1; month <= 12; ++month) {
        const std::string name = CalendarMonth{2026, month}.monthFileName();
        EXPECT_TRUE(once.readFile(name) == monthly.readFile(name)) << name;
    }
}

}  // namespace
}  // namespace gestiva::importer
