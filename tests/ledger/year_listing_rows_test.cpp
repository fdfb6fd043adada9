// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the year listing by account: the records that belong to
// the account, their rows, the month totals from 1 up and the year total.

#include "ledger/year_listing_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/exact_float.h"

namespace gestiva::ledger {
namespace {

TEST(YearListingRows, RecordsOfTheAccountAndTheirSide) {
    struct Case {
        float code;
        float amount;
        bool income;
        bool listed;
        float shown;
    };
    const Case cases[] = {
        {2, 10.5f, true, true, 10.5f}, {2, -10.5f, false, true, 10.5f},  // expense by its magnitude
        {2, -10.5f, true, false, 0},   {2, 10.5f, false, false, 0},
        {2, 0, true, false, 0},        {2, 0, false, false, 0},  // 0 is on neither side
        {2.5f, 10, true, false, 0},    {3, 10, true, false, 0},  // the code as it stands, not rounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " amount " << c.amount << " income " << c.income);
        std::vector<ListedRecord> listed;
        const std::string note = "una nota lunga piu' di diciotto";
        listRecordOf(listed, {7, c.code, note, c.amount, 0}, 4, 2, c.income);
        ASSERT_EQ(listed.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        EXPECT_EQ(listed[0].index, 4);
        EXPECT_EQ(listed[0].date, 7.0f);
        EXPECT_SAME_FLOAT(listed[0].amount, c.shown);
        EXPECT_EQ(listed[0].noteText(), note.substr(0, YearListingNoteLength));
    }
}

TEST(YearListingRows, MonthTotalsFromOneUpMakeTheYearTotal) {
    struct Case {
        std::vector<float> amounts;
        float total;
        bool shown;
    };
    const Case months[] = {
        {{0.1f, 0.2f, 0.7f}, 1.0f, true},  // exactly 1 in single precision
        {{0.3f, 0.69f}, 0.99000001f, false},
        {{16777216.0f, 1.0f, 1.0f}, 16777216.0f, true},  // each sum rounded in turn
        {{}, 0.0f, false},
        {{8007.45f, 7159.71f}, 15167.1602f, true},
    };
    float yearTotal = 0;
    for (const Case& c : months) {
        std::vector<ListedRecord> rows;
        for (float amount : c.amounts) rows.push_back({0, 1, amount});
        const ListedMonth month = listedMonth(rows);
        EXPECT_SAME_FLOAT(month.total, c.total);
        EXPECT_EQ(month.showsTotal, c.shown);
        yearTotal = addToYearTotal(yearTotal, month);
    }
    EXPECT_SAME_FLOAT(yearTotal, 16792384.0f);  // 1 + 16777216 + 15167.16, each sum rounded
}

}  // namespace
}  // namespace gestiva::ledger
