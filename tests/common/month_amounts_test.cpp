// SPDX-License-Identifier: GPL-3.0-or-later
// The read-ahead table of amounts keeps a code only when its 16-bit form
// gives back the very same float; any other month is read at its turn.
#include <gtest/gtest.h>

#include <limits>

#include "common/month_read_ahead.h"

namespace gestiva {
namespace {

TEST(MonthAmounts, KeepsOnlyCodesWhose16BitFormIsExact) {
    struct Case {
        float code;
        bool kept;
    };
    const Case cases[] = {{0.0f, true},
                          {1.0f, true},
                          {20.0f, true},
                          {65535.0f, true},
                          {-0.0f, false},
                          {-1.0f, false},
                          {65536.0f, false},
                          {2.5f, false},
                          {0.999f, false},
                          {1e30f, false},
                          {-1e30f, false},
                          {std::numeric_limits<float>::infinity(), false},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    MonthAmounts table;
    std::size_t kept = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(table.add(c.code, -12.25f), c.kept) << c.code;
        if (!c.kept) continue;
        ASSERT_EQ(table.size(), ++kept);
        const OperationAmount back = table[kept - 1];
        EXPECT_EQ(back.accountCode, c.code);
        EXPECT_FALSE(std::signbit(back.accountCode));
        EXPECT_EQ(back.amount, -12.25f);
    }
    std::size_t walked = 0;
    for (const OperationAmount a : table) {
        EXPECT_EQ(a.accountCode, table[walked].accountCode);
        ++walked;
    }
    EXPECT_EQ(walked, kept);
}

}  // namespace
}  // namespace gestiva
