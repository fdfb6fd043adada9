#pragma once
// What the reports of the month in memory share: the balance report, the
// month listing and the listing by account write their lines through a
// LedgerReport at their printer place, and look up account names with
// accountName.

#include <string>
#include <string_view>

#include "ledger/ledger_report.h"
#include "ledger/ledger_state.h"

namespace gestiva::ledger {

namespace place {
// A printer line of each report (inside the ranges of their functions).
constexpr int ListMonthPrinterLine = 610;
constexpr int PrintBalancePrinterLine = 710;
constexpr int ListMonthByAccountPrinterLine = 810;
}  // namespace place

// The name of account k in the expense list (expense) or the income list;
// the empty text, like an unnamed account, for a k outside the lists.
const std::string& accountName(const Ledger& ledger, long long k, bool expense);

}  // namespace gestiva::ledger
