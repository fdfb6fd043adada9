// SPDX-License-Identifier: GPL-3.0-or-later
// The range dialogue, the walk in year segments and the month-file names.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ledger_fixture.h"
#include "ledger/ledger_state.h"
#include "ledger/year_range.h"

namespace gestiva::ledger {
namespace {

using testing::screenHas;

struct RangeCase {
    const char* keys;
    bool answered;
    YearRange expected;
};

TEST(YearRangeDialogue, AnswersGiveTheRangeOrCancel) {
    const RangeCase cases[] = {
        {"s990{ENTER}11{ENTER}991{ENTER}2{ENTER}", true, {990, 11, 991, 2, true}},
        // Enter at both month questions: the whole years; Enter at the end
        // year: inside the start year.
        {"n5{ENTER}{ENTER}{ENTER}{ENTER}", true, {5, 1, 5, 12, false}},
        {"x990{ENTER}{ENTER}992{ENTER}{ENTER}", true, {990, 1, 992, 12, false}},
        // "0" or a text without a number at a month question: the default.
        {"n990{ENTER}0{ENTER}{ENTER}abc{ENTER}", true, {990, 1, 990, 12, false}},
        // Numbers are rounded: 990.4 is 990, 2.6 is month 3.
        {"n990.4{ENTER}2.6{ENTER}{ENTER}{ENTER}", true, {990, 3, 990, 12, false}},
        {"n0{ENTER}{ENTER}{ENTER}{ENTER}", true, {0, 1, 0, 12, false}},
        {"n{ENTER}", false, {}},
        {"n1000{ENTER}", false, {}},
        {"n-1{ENTER}", false, {}},
        {"n990{ENTER}13{ENTER}", false, {}},
        {"n990{ENTER}-1{ENTER}", false, {}},
        {"n990{ENTER}{ENTER}1000{ENTER}", false, {}},
        {"n990{ENTER}{ENTER}{ENTER}13{ENTER}", false, {}},
    };
    for (const RangeCase& c : cases) {
        ScriptedRun run;
        Ledger ledger(run.machine());
        run.keys(c.keys);
        const std::optional<YearRange> range = askYearRange(ledger);
        ASSERT_EQ(range.has_value(), c.answered) << c.keys;
        EXPECT_FALSE(screenHas(run, "Immessi parametri errati")) << c.keys;
        if (!range) continue;
        EXPECT_EQ(std::tie(range->startYear, range->startMonth, range->endYear, range->endMonth, range->printing),
                  std::tie(c.expected.startYear, c.expected.startMonth, c.expected.endYear, c.expected.endMonth,
                           c.expected.printing))
            << c.keys;
    }
}

TEST(YearRangeDialogue, ScreenShowsAnswersAndDefaults) {
    ScriptedRun run;
    Ledger ledger(run.machine());
    run.keys("x990{ENTER}0{ENTER}{ENTER}{ENTER}");
    ASSERT_TRUE(askYearRange(ledger).has_value());
    // A key that is neither yes nor no is followed by "N"; two empty lines
    // after each group; defaults of empty answers are shown, "0" is not.
    EXPECT_EQ(run.screenText().substr(0, run.screenText().find("\n\n\n\n\n\n")),
              "Stampo (S/N) ? xN\n\n\n"
              "Anno di partenza (3 cifre) => 990\n\n"
              "Mese di partenza (2 cifre, [ENTER] per 1) => 0\n\n\n"
              "Anno di arrivo (3 cifre, [ENTER] per anno prec.) =>  990\n\n"
              "Mese di arrivo (2 cifre, [ENTER] per 12) =>  12");
    EXPECT_EQ(run.screen().cell(1, 16).fg, 15);  // the key echoed in bright white
    EXPECT_EQ(run.screen().cell(9, 57).fg, 15);  // the default year too
    EXPECT_EQ(run.screen().cell(9, 1).fg, 7);
}

TEST(YearRangeDialogue, EndBeforeStartSaysSoAndWaits) {
    for (const char* keys : {"n991{ENTER}5{ENTER}{ENTER}4{ENTER}", "n991{ENTER}{ENTER}990{ENTER}{ENTER}"}) {
        ScriptedRun run;
        Ledger ledger(run.machine());
        run.keys(std::string(keys) + "k");
        EXPECT_FALSE(askYearRange(ledger).has_value()) << keys;
        EXPECT_TRUE(screenHas(run, "\nImmessi parametri errati\n")) << keys;
        EXPECT_EQ(run.frontEnd().keysLeft(), 0u) << keys;  // the key pause took the last key
    }
}

TEST(YearRangeWalk, SegmentsInYearOrder) {
    using Segment = std::tuple<int, int, int>;
    const struct {
        YearRange range;
        std::vector<Segment> segments;
    } cases[] = {
        {{990, 3, 990, 5}, {{990, 3, 5}}},
        {{990, 11, 991, 2}, {{990, 11, 12}, {991, 1, 2}}},
        {{989, 4, 992, 1}, {{989, 4, 12}, {990, 1, 12}, {991, 1, 12}, {992, 1, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<Segment> seen;
        walkYearRange(c.range, [&](int y, int a, int b) { seen.emplace_back(y, a, b); });
        EXPECT_EQ(seen, c.segments);
    }
    EXPECT_EQ(monthsInRange({990, 11, 991, 2}), 4);
    EXPECT_EQ(monthsInRange({990, 3, 990, 3}), 1);
}

TEST(YearRangeWalk, MonthFileNames) {
    EXPECT_EQ(monthFileName(991, 12), "CA991M12.CCA");
    EXPECT_EQ(monthFileName(5, 3), "CA005M03.CCA");
    EXPECT_EQ(monthFileName(42, 10), "CA042M10.CCA");
    EXPECT_EQ(yearDigits(7), "007");
    EXPECT_THROW(monthFileName(991, 13), RunError);
    EXPECT_THROW(monthFileName(1000, 1), RunError);
}

}  // namespace
}  // namespace gestiva::ledger
