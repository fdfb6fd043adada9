#pragma once
// The functions run from the ledger's sub-menus, one dialogue each. Every
// one runs to its end and returns to the sub-menu that started it.

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Entry sub-menu
void enterNewMonth(Ledger& ledger);       // 1: a new month
void appendToMonth(Ledger& ledger);       // 2: continue the month in memory
void correctOperations(Ledger& ledger);   // 3: correct single operations
void listMonth(Ledger& ledger);           // 4 (and monthly 6): the month's operations
void saveMonthFile(Ledger& ledger);       // 5 (and monthly 2)
void loadMonthFile(Ledger& ledger);       // 6 (and monthly 3)

// Monthly reports sub-menu
void calculateBalance(Ledger& ledger);    // 1
void printBalance(Ledger& ledger);        // 4: the balance report
void listMonthByAccount(Ledger& ledger);  // 5

// Annual sub-menu
void showAccountsFromMenu(Ledger& ledger);   // 1: the account list
void printAnnualSummary(Ledger& ledger);     // 2
void listYearByAccount(Ledger& ledger);      // 3
void showMonthEndBalances(Ledger& ledger);   // 4: table and graph

}  // namespace gestiva::ledger
