// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the month listings, apart from showing them: the month's
// operations between two days, and the operations of one account of the
// income or the expense list with the account's month total.

#include <string>
#include <vector>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// An operation of the listing between two days and its account's name:
// in the list its amount's sign picks, and, for the long form on the
// screen, in the list the sign of the amount as written picks (the two
// differ only for an amount written with a minus that is not below 0).
struct MonthListingRow {
    int slot = 0;
    const Operation* operation = nullptr;
    std::string account;
    std::string shownAccount;
};

// The operations from slot 0 up to the first empty one (date or amount 0)
// or the first after `endDay`, those before `startDay` left out.
std::vector<MonthListingRow> monthListingRows(const Ledger& ledger, float startDay, float endDay);

// An operation of account k's list, and the amount its row shows (an
// expense by its magnitude).
struct AccountListingRow {
    int slot = 0;
    const Operation* operation = nullptr;
    float amount = 0;
};

struct AccountListing {
    std::vector<AccountListingRow> rows;
    // The slots looked at: 0 up to the first empty date (the keyboard is
    // looked at after each of them).
    int slots = 0;
    // The account's month total as the balance calculation left it.
    float total = 0;
};

// The operations whose code is k exactly as typed, their amount 0 or above
// for income, below 0 for expense.
AccountListing accountListing(const Ledger& ledger, float k, bool expense);

}  // namespace gestiva::ledger
