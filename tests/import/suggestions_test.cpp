// SPDX-License-Identifier: GPL-3.0-or-later
// Suggestions learned from a year of month files: a movement no rule takes
// is listed with the account the household used most for the same shop
// (whatever the dates and card numbers in the bank's text), and
// --suggerimenti books it there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/month_fixture.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

using test::importMonth;
using test::monthOf;
using test::movement;
using test_support::contains;

std::string shop(int day, int month, const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, "PAGAMENTO POS %02d/%02d/2026 ORE 12:%02d CARTA *48%02d %s", day, month, day,
                  month, name);
    return text;
}

TEST(Suggestions, AYearOfMonthFilesSuggestsTheShopsUsualAccount) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    // February to December: Esselunga as Spesa (once as Bollette, by
    // another rule), Hera as Bollette.
    for (int month = 2; month <= 12; ++month) {
        const std::string rules =
            month == 7 ? "esselunga = Bollette\nhera = Bollette\n" : test::rulesText + "hera = Bollette\n";
        const std::vector<StatementMovement> movements = {
            movement(2, 3, month, shop(3, month, "ESSELUNGA"), "40", false),
            movement(3, 9, month, shop(9, month, "HERA"), "30", false)};
        ASSERT_EQ(importMonth(run, movements, {"--saldo-iniziale", "5000"}, rules).status, ExitDone);
    }
    // January of the next year, with rules that know neither shop.
    const std::vector<StatementMovement> january = {
        movement(2, 4, 1, shop(4, 1, "Esselunga"), "52.10", false, 2027),
        movement(3, 11, 1, shop(11, 1, "HERA"), "33", false, 2027),
        movement(4, 12, 1, "BAR SPORT", "3", false, 2027),
    };
    const std::string rules = "stipendio = Stipendio\n";
    const test::MonthRun listed = importMonth(run, january, {}, rules);
    EXPECT_EQ(listed.status, ExitFailed);
    EXPECT_TRUE(contains(listed.err, "ESSELUNGA\" -52.10: nessuna regola (suggerito: 2 Spesa)\n") ||
                contains(listed.err, "Esselunga\" -52.10: nessuna regola (suggerito: 2 Spesa)\n"))
        << listed.err;
    EXPECT_TRUE(contains(listed.err, "HERA\" -33: nessuna regola (suggerito: 3 Bollette)\n")) << listed.err;
    EXPECT_TRUE(contains(listed.err, "\"BAR SPORT\" -3: nessuna regola\n")) << listed.err;
    EXPECT_TRUE(contains(listed.err, "--suggerimenti prende i conti suggeriti; nessun file scritto")) << listed.err;
    EXPECT_FALSE(run.fileExists("CA027M01.CCA"));

    // With --suggerimenti and the bar left to --altre-uscite.
    const test::MonthRun taken = importMonth(run, january, {"--suggerimenti", "--altre-uscite", "1"}, rules);
    ASSERT_EQ(taken.status, ExitDone) << taken.err;
    EXPECT_TRUE(contains(taken.err, "2 movimenti col conto suggerito")) << taken.err;
    const MonthLedger booked = monthOf(run.readFile("CA027M01.CCA"));
    ASSERT_EQ(booked.operationCount(), 3u);
    EXPECT_EQ(booked.operations[0].accountCode, 2.0f);
    EXPECT_EQ(booked.operations[1].accountCode, 3.0f);
    EXPECT_EQ(booked.operations[2].accountCode, 1.0f);
}

}  // namespace
}  // namespace gestiva::importer
