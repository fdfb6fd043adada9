// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the month-end balances: the month-end balance carried
// over a month without operations, the moving average of at most six
// months to the last bit, and the graph's data.

#include "ledger/month_end_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/run_error.h"
#include "tests/support/exact_float.h"

namespace gestiva::ledger {
namespace {

TEST(MonthEndTable, RowsCarryTheLastBalanceAndAverageSixMonths) {
    struct Case {
        MonthEndFigures figures;
        float monthEnd;
        float average;
    };
    const Case cases[] = {
        {{5.5f, 1000.0f, true, 100.1f}, 100.099998f, 100.099998f},
        {{-1.0f, 100.1f, true, 200.2f}, 200.199997f, 150.149994f},
        {{0.0f, 200.2f, false, 0.0f}, 200.199997f, 166.833328f},  // no operation: last month's balance
        {{3.0f, 200.2f, true, 50.05f}, 50.0499992f, 137.637497f},
        {{0.0f, 50.05f, true, -30.3f}, -30.2999992f, 104.050003f},
        {{0.0f, -30.3f, true, 1000.7f}, 1000.70001f, 253.491653f},
        {{0.0f, 1000.7f, true, 12.34f}, 12.3400002f, 238.86499f},  // six months from here on
        {{0.0f, 12.34f, true, 7.77f}, 7.76999998f, 206.793335f},
    };
    std::vector<MonthEndFigures> figures;
    for (const Case& c : cases) figures.push_back(c.figures);

    const std::vector<MonthEndRow> rows = monthEndRows(figures, true);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "month " << i + 1);
        EXPECT_SAME_FLOAT(rows[i].openingBalance, cases[i].figures.openingBalance);
        EXPECT_SAME_FLOAT(rows[i].netBalance, cases[i].figures.netBalance);
        EXPECT_SAME_FLOAT(rows[i].monthEnd, cases[i].monthEnd);
        EXPECT_SAME_FLOAT(rows[i].average, cases[i].average);
    }
    for (const MonthEndRow& row : monthEndRows(figures, false)) EXPECT_EQ(row.average, 0.0f);
}

TEST(MonthEndTable, GraphDataOfTheMonthsFound) {
    MonthEndTable table(3, true);
    EXPECT_TRUE(table.balances().empty());
    (void)table.add({0.0f, 750.0f, false, 0.0f});  // a first month without operations ends at 0
    (void)table.add({0.0f, 0.0f, true, 300.0f});
    EXPECT_EQ(table.months(), 2);
    EXPECT_EQ(table.startValue(), 750.0f);
    EXPECT_EQ(std::vector<float>(table.balances().begin(), table.balances().end()), (std::vector<float>{0, 300}));
    EXPECT_EQ(std::vector<float>(table.averages().begin(), table.averages().end()), (std::vector<float>{0, 150}));
    EXPECT_TRUE(MonthEndTable(3, false).averages().empty());

    (void)table.add({});
    try {
        (void)table.add({});  // past the room made for the range
        ADD_FAILURE() << "no failure past the range";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::BadIndex);
    }
}

}  // namespace
}  // namespace gestiva::ledger
