// The month's operations of one account, with their totals.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void listMonthByAccount(Ledger&) {}

}  // namespace gestiva::ledger
