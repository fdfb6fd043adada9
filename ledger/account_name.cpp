// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/account_name.h"

namespace gestiva::ledger {

// Looks account k up in the chart, where accounts count from 1; any other k gets one static empty
// string, so the returned reference never points to a dead local.
const std::string& accountName(const Ledger& ledger, long long k, bool expense) {
    static const std::string noName;
    if (k < 1 || k > ledger.chart.accounts()) return noName;
    return expense ? ledger.chart.expenseName(k) : ledger.chart.incomeName(k);
}

}  // namespace gestiva::ledger
