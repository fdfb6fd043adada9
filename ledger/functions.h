// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions run from the ledger's sub-menus, one dialogue each. Every
// one runs to its end and returns to the sub-menu that started it. The
// file that holds each one is named beside it.

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// Entry sub-menu
void enterNewMonth(Ledger& ledger);      // 1: a new month                        month_entry.cpp
void appendToMonth(Ledger& ledger);      // 2: continue the month in memory       month_entry.cpp
void correctOperations(Ledger& ledger);  // 3: correct single operations          correction.cpp
void listMonth(Ledger& ledger);          // 4 (and monthly 6): the month's operations  month_listing.cpp
void saveMonthFile(Ledger& ledger);      // 5 (and monthly 2)                     month_file_dialogue.cpp
void loadMonthFile(Ledger& ledger);      // 6 (and monthly 3)                     month_file_dialogue.cpp

// Monthly reports sub-menu
void calculateBalance(Ledger& ledger);    // 1                                     balance.cpp
void printBalance(Ledger& ledger);        // 4: the balance report                 balance_report.cpp
void listMonthByAccount(Ledger& ledger);  // 5                                     month_listing_by_account.cpp

// Annual sub-menu
void showAccountsFromMenu(Ledger& ledger);  // 1: the account list                account_list_from_menu.cpp
void printAnnualSummary(Ledger& ledger);    // 2                                  annual_summary.cpp
void listYearByAccount(Ledger& ledger);     // 3                                  year_listing_by_account.cpp
void showMonthEndBalances(Ledger& ledger);  // 4: table and graph                 month_end_balances.cpp

}  // namespace gestiva::ledger
