// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs with which fuzzing once made a program fail, kept as fixtures and
// run again through the same path. Under the sanitizer build any return of
// the fault stops the test.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/suite_files.h"
#include "common/chart.h"
#include "common/month_file.h"
#include "common/month_file_scan.h"
#include "platform/scripted.h"
#include "summary/summary.h"

namespace gestiva::faults {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(FAULT_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A chart whose maximum of operations (5.6E+24) rounds to more than a long
// long holds: the count of a month's records was worked out as that count
// plus one, an overflow.
TEST(FuzzRegression, ChartWithMoreOperationsThanALongLongHolds) {
    const std::string chartBytes = fixture("chart_operations_beyond_long_long.asc");
    ASSERT_FALSE(chartBytes.empty());
    const ChartOfAccounts chart = readChartText(chartBytes);
    EXPECT_EQ(chart.operations(), LLONG_MAX);

    // A month written under it: the results, its account rows, the opening
    // balance and two operations.
    MonthFileText month;
    const std::vector<MonthAccountRow> rows(static_cast<std::size_t>(chart.accounts()), MonthAccountRow{});
    writeMonthFileHead(month, MonthResults{}, rows);
    month.number(1000);
    month.endRecord();
    writeOperationRecord(month, {1, 1, "Stipendio", 2000, 3000});
    writeOperationRecord(month, {5, 1, "Benzina", -50, 2950});

    // The year-end summary reads the month under it and prints its report
    // (the month in the plain number form, then " / ").
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartBytes);
    run.writeFile("CA992M03.CCA", month.bytes());
    run.keys("992{ENTER} ");
    const RunResult result = run.run(summary::run);
    EXPECT_EQ(result.end, RunEnd::Returned) << "failure " << result.errorNumber << "\n" << run.screenText();
    EXPECT_EQ(run.printed().rfind("Anno 992   Mesi:  3  / \r\n", 0), 0u) << run.printed();

    // Every record of the month is read, however many slots the chart has.
    MonthFileScan scan;
    scan.openBytes(month.bytes());
    scan.skipHead(chart.accounts());
    EXPECT_EQ(scan.readOperations(operationSlots(chart.operations()), OperationFields::CodeAndAmount,
                                  [](const OperationView&) {}),
              2);
}

}  // namespace
}  // namespace gestiva::faults
