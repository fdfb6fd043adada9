// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account names the reports of the month in memory print beside each
// account number.

#include <string>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// The name of account k in the expense list (expense) or the income list;
// the empty text, like an unnamed account, for a k outside the lists.
const std::string& accountName(const Ledger& ledger, long long k, bool expense);

}  // namespace gestiva::ledger
