// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the balance report, apart from showing them: the month
// and year of its title (from the month file's name), a page per side with
// a row per named account up to the first unnamed one and the side's
// total, the balance page (its total worked out from the three figures
// above it) and the ratios, all from the month in memory as the last
// balance calculation (or the loaded month file) left it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// "del <month> <year>" on paper: the month's name and the full year.
struct BalanceTitle {
    std::string monthName;
    float year = 0;
};

struct BalanceAccountRow {
    int account = 0;
    std::string name;
    float amount = 0;
    float sharePct = 0;
};

struct BalanceSide {
    std::vector<BalanceAccountRow> rows;
    float total = 0;
};

struct BalanceReportRows {
    std::optional<BalanceTitle> title;  // none for a month without a name
    BalanceSide income;
    BalanceSide expense;
    float openingBalance = 0;
    float totalIncome = 0;
    float totalExpense = 0;
    // Income less expense plus the opening balance, each step in single
    // precision; the stored final balance may come from an older run.
    float total = 0;
    // The last page's figures in its order: expense/income and
    // income/expense in percent, income less expense, the real growth, its
    // rate in percent and the growth.
    std::array<float, 6> ratios{};
};

BalanceReportRows balanceReportRows(const Ledger& ledger);

// The title's month and year from a month file's name
// ("[drive:]CAyyyMmm.CCA"), read as numbers where they stand.
BalanceTitle balanceTitle(const std::string& fileName);

}  // namespace gestiva::ledger
