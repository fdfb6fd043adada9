// Opening and month-end balances of a range of months, and their graph.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void showMonthEndBalances(Ledger&) {}

}  // namespace gestiva::ledger
