// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of a year's month files: the order of its turns, the end at a
// damaged file, and a retried reading that starts again from the figures
// as they were before the month.

#include "common/year_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/year_totals.h"
#include "platform/run_error.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

struct Record {
    float code;
    float amount;
};

// A month file of one account: the results, the account row, the opening
// balance and the records.
std::string monthBytes(const std::vector<Record>& records) {
    std::string bytes;
    for (int i = 0; i < 9 + 4 + 1; ++i) bytes += "0\r\n";
    for (const Record& r : records)
        bytes += "1\r\n" + std::to_string(static_cast<int>(r.code)) + "\r\nnota\r\n" +
                 std::to_string(static_cast<int>(r.amount)) + "\r\n0\r\n";
    return bytes;
}

std::vector<YearScanMonth> monthsOneToFive() {
    std::vector<YearScanMonth> months;
    for (int month = 1; month <= 5; ++month) months.push_back({month, "M" + std::to_string(month) + ".CCA"});
    return months;
}

// Every hook writes its turn into `log`.
YearScanHooks loggingHooks(std::string& log) {
    YearScanHooks hooks;
    const auto turn = [&log](const char* what) {
        return [&log, what](const YearScanMonth& month) { log += what + std::to_string(month.month) + " "; };
    };
    hooks.looking = turn("?");
    hooks.missing = turn("-");
    hooks.found = turn("+");
    hooks.damaged = turn("!");
    return hooks;
}

TEST(YearScan, MissingMonthsAreSkippedAndAnEmptyFileEndsTheScan) {
    ScriptedRun run;
    run.writeFile("M2.CCA", monthBytes({{1, 100}, {0, -30}}));
    run.writeFile("M3.CCA", monthBytes({{1, 7}}));
    run.writeFile("M4.CCA", "");
    run.writeFile("M5.CCA", monthBytes({{1, 1000}}));
    std::string log;
    YearTotals totals(1);
    EXPECT_EQ(scanMonthTotals(run.machine(), monthsOneToFive(), loggingHooks(log), totals, 1, 10),
              YearScanEnd::Damaged);
    EXPECT_EQ(log, "?1 -1 ?2 +2 ?3 +3 ?4 +4 !4 ");
    EXPECT_EQ(totals.totalIncome(), 107.0f);
    EXPECT_EQ(totals.accountExpense(0), 30.0f);

    run.writeFile("M4.CCA", monthBytes({}));
    log.clear();
    std::vector<int> read;
    const auto reading = [&](const YearScanMonth& month, MonthFileScan& scan) {
        scan.skipHead(1);
        read.push_back(month.month);
    };
    // The reader that is done after month 3 stops the scan there.
    const auto done = [](const YearScanMonth& month) { return month.month < 3; };
    EXPECT_EQ(scanMonthFiles(run.machine(), monthsOneToFive(), loggingHooks(log), reading, done), YearScanEnd::Stopped);
    EXPECT_EQ(log, "?1 -1 ?2 +2 ?3 +3 ");
    EXPECT_EQ(read, (std::vector<int>{2, 3}));
}

// A month whose last record is cut off fails in its reading; each retry
// reads it again from its first byte onto the totals of the months before
// it, so that what it had added before the failure counts once.
TEST(YearScan, ARetriedMonthIsAddedOnce) {
    ScriptedRun run;
    Machine& m = run.machine();
    run.writeFile("M1.CCA", monthBytes({{1, 50}}));
    run.writeFile("M2.CCA", monthBytes({{1, 100}, {1, 20}}) + "1\r\n1\r\n");  // ends inside a record
    int screens = 0;
    m.setErrorHandler([&](const RunError& e, int place) {
        EXPECT_EQ(e.number(), err::PastEnd);
        EXPECT_EQ(place, 2);
        return ++screens < 3 ? ErrorAnswer::Retry : ErrorAnswer::Continue;
    });
    YearScanHooks hooks;
    hooks.openPlace = 1;
    hooks.readPlace = 2;
    YearTotals totals(1);
    const std::vector<YearScanMonth> months = {{1, "M1.CCA"}, {2, "M2.CCA"}};
    EXPECT_EQ(scanMonthTotals(m, months, hooks, totals, 1, 10), YearScanEnd::Whole);
    EXPECT_EQ(screens, 3);
    EXPECT_EQ(totals.accountIncome(1), 170.0f);
}

}  // namespace
}  // namespace gestiva
