// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/month_listing_rows.h"

#include "common/numbers.h"
#include "ledger/account_name.h"

namespace gestiva::ledger {

namespace {

const Operation& slotOf(const Ledger& ledger, int n) { return checkedAt(ledger.month.operations, n); }

}  // namespace

std::vector<MonthListingRow> monthListingRows(const Ledger& ledger, float startDay, float endDay) {
    std::vector<MonthListingRow> rows;
    for (int n = 0; n <= lastSlot(ledger); ++n) {
        const Operation& op = slotOf(ledger, n);
        if (op.date == 0 || op.amount == 0) break;
        // Ending the scan here relies on the slots being in day order: with endDay 10, a day 12 in
        // slot 3 hides a day 9 in slot 4.
        if (op.date > endDay) break;
        if (op.date < startDay) continue;
        const long long k = roundWhole(op.accountCode);
        // The row points into the month's own operations, so it must be used before they change.
        rows.push_back({n, &op, accountName(ledger, k, op.amount < 0),
                        accountName(ledger, k, plainNumber(op.amount).front() == '-')});
    }
    return rows;
}

AccountListing accountListing(const Ledger& ledger, float k, bool expense) {
    AccountListing listing;
    for (int n = 0; n <= lastSlot(ledger); ++n) {
        const Operation& op = slotOf(ledger, n);
        // Only an empty date ends this scan; an amount of 0 still counts as a slot and is listed
        // as income.
        if (op.date == 0) break;
        ++listing.slots;
        if (op.accountCode == k && (expense ? op.amount < 0 : op.amount >= 0))
            listing.rows.push_back({n, &op, expense ? -op.amount : op.amount});
    }
    const BalanceResult& r = ledger.month.results;
    // Rows match k unrounded, the total its rounded value: 2.4 lists code 2.4 but takes account
    // 2's total.
    const int account = static_cast<int>(roundWhole(k));
    listing.total = expense ? checkedAt(r.accountExpense, account) : checkedAt(r.accountIncome, account);
    return listing;
}

}  // namespace gestiva::ledger
