// SPDX-License-Identifier: GPL-3.0-or-later
// The month's operation slots: a table of any size reads as empty until
// its slots are written, and keeps what is written.

#include <gtest/gtest.h>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {
namespace {

TEST(OperationTable, LargeTableReadsEmptyAndKeepsWhatIsWritten) {
    OperationTable table;
    table.assign(1000001);  // a chart of 1,000,000 operations: slots 0 .. N
    ASSERT_EQ(table.size(), 1000001u);
    const OperationTable& seen = table;
    for (std::size_t i : {0u, 1u, 1023u, 1024u, 500000u, 1000000u}) {
        EXPECT_EQ(seen[i].date, 0.0f);
        EXPECT_EQ(seen[i].amount, 0.0f);
        EXPECT_TRUE(seen[i].note.empty());
    }
    table[1024] = Operation{3, 2, "Affitto", -500, 1500};
    table[999999].date = 7;
    EXPECT_EQ(seen[1024].note, "Affitto");
    EXPECT_EQ(seen[1023].date, 0.0f) << "the slot before, in another page";
    EXPECT_EQ(seen[1025].date, 0.0f) << "the slot after, in the same page";
    EXPECT_EQ(seen[999999].date, 7.0f);

    table.clearDates();
    EXPECT_EQ(seen[1024].date, 0.0f);
    EXPECT_EQ(seen[1024].amount, -500.0f) << "only the dates are cleared";
    EXPECT_EQ(seen[999999].date, 0.0f);

    table.assign(3, Operation{1, 1, "x", 2, 3});
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(seen[2].note, "x");
    table.assign(2);
    EXPECT_EQ(seen[1].note, "") << "assign empties the table";
}

}  // namespace
}  // namespace gestiva::ledger
