// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the month listings: the operations between two days and
// their account names, and one account's operations with its total.

#include "ledger/month_listing_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted.h"
#include "tests/support/exact_float.h"

namespace gestiva::ledger {
namespace {

struct Op {
    float date;
    float code;
    float amount;
};

// Accounts 1 and 2 named on both sides; slots 0 .. 9.
void fill(Ledger& ledger, const std::vector<Op>& ops) {
    ChartOfAccounts chart;
    chart.maxOperations = 9;
    chart.accountCount = 2;
    chart.incomeNames = {"Stipendio", "Affitti"};
    chart.expenseNames = {"Casa", "Spesa"};
    makeTables(ledger, chart);
    for (std::size_t n = 0; n < ops.size(); ++n) {
        Operation& op = slot(ledger, static_cast<int>(n));
        op.date = ops[n].date;
        op.accountCode = ops[n].code;
        op.amount = ops[n].amount;
    }
}

TEST(MonthListingRows, OperationsBetweenTwoDays) {
    ScriptedRun run;
    Ledger ledger(run.machine());
    fill(ledger, {{1, 1, 100}, {3, 2, -5}, {5, 1.5f, 7}, {9, 1, -1}, {12, 2, 3}, {20, 1, 0}, {21, 1, 4}});
    struct Case {
        float startDay;
        float endDay;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {0, 31, {0, 1, 2, 3, 4}},  // the amount of 0 ends the month
        {3, 9, {1, 2, 3}},
        {4, 4, {}},
        {10, 31, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "days " << c.startDay << " to " << c.endDay);
        std::vector<int> slots;
        for (const MonthListingRow& row : monthListingRows(ledger, c.startDay, c.endDay)) slots.push_back(row.slot);
        EXPECT_EQ(slots, c.slots);
    }
    const std::vector<MonthListingRow> rows = monthListingRows(ledger, 0, 31);
    EXPECT_EQ(rows[0].account, "Stipendio");
    EXPECT_EQ(rows[1].account, "Spesa");    // below 0: the expense list
    EXPECT_EQ(rows[2].account, "Affitti");  // code 1.5 is account 2
    EXPECT_EQ(rows[3].shownAccount, "Casa");
    EXPECT_EQ(rows[3].operation, &slot(ledger, 3));
}

TEST(MonthListingRows, OneAccountsOperationsAndTotal) {
    ScriptedRun run;
    Ledger ledger(run.machine());
    fill(ledger, {{1, 1, 100.25f}, {2, 2, -5.5f}, {3, 1, -8.75f}, {4, 1, 0}, {5, 1.5f, 9}, {0, 1, 50}, {7, 1, 60}});
    ledger.month.results.accountIncome = {0, 100.25f, 9};
    ledger.month.results.accountExpense = {0, 8.75f, 5.5f};
    struct Case {
        float k;
        bool expense;
        std::vector<int> slots;
        std::vector<float> amounts;
        float total;
    };
    const Case cases[] = {
        {1, false, {0, 3}, {100.25f, 0}, 100.25f},  // 0 counts as income
        {1, true, {2}, {8.75f}, 8.75f},             // by its magnitude
        {2, true, {1}, {5.5f}, 5.5f},
        {1.5f, false, {4}, {9}, 9},  // the code as typed; the total of account 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "account " << c.k << (c.expense ? " expense" : " income"));
        const AccountListing listing = accountListing(ledger, c.k, c.expense);
        std::vector<int> slots;
        std::vector<float> amounts;
        for (const AccountListingRow& row : listing.rows) {
            slots.push_back(row.slot);
            amounts.push_back(row.amount);
        }
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(listing.slots, 5);  // up to the first empty date
        EXPECT_SAME_FLOAT(listing.total, c.total);
    }
}

}  // namespace
}  // namespace gestiva::ledger
