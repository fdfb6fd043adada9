// The operations of one account over a range of month files.

#include "ledger/functions.h"

namespace gestiva::ledger {

// Not built yet: returns to its sub-menu at once.
void listYearByAccount(Ledger&) {}

}  // namespace gestiva::ledger
