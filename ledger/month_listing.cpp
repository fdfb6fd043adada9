// Viewing and printing the month's operations.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void listMonth(Ledger&) {}

}  // namespace gestiva::ledger
