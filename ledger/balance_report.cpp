// The month's balance shown and printed.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void printBalance(Ledger&) {}

}  // namespace gestiva::ledger
