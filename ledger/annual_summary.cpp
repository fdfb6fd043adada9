// The totals per account over a range of month files.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void printAnnualSummary(Ledger&) {}

}  // namespace gestiva::ledger
