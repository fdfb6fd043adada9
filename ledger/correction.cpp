// Correcting single operations of the month in memory.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void correctOperations(Ledger&) {}

}  // namespace gestiva::ledger
