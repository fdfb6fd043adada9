// SPDX-License-Identifier: GPL-3.0-or-later
// The account list from the annual sub-menu.

#include "common/account_list.h"
#include "ledger/functions.h"

namespace gestiva::ledger {

void showAccountsFromMenu(Ledger& ledger) {
    ledger.machine.screen().clear();
    showAccountList(ledger.machine, ledger.chart);
}

}  // namespace gestiva::ledger
