// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a yearly summary as its reports show them (the year-end
// summary program and the ledger's annual summary): the run's totals, the
// expense/income ratio and the monthly averages, and a row per listed
// account with its income half and its expense half, each with its amount
// and its share of the side's total. A half is left out when the account
// has no name in that list. Worked out from the totals alone; the reports
// lay these figures out, each in its own way.

#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/year_totals.h"

namespace gestiva {

struct YearAccountHalf {
    std::string name;
    float amount = 0;
    float sharePct = 0;
};

struct YearAccountRow {
    long long account = 0;
    std::optional<YearAccountHalf> income;
    std::optional<YearAccountHalf> expense;
};

struct YearSummary {
    float expenseIncomeRatioPct = 0;
    float totalIncome = 0;
    float totalExpense = 0;
    float monthlyIncome = 0;
    float monthlyExpense = 0;
    std::vector<YearAccountRow> accounts;  // accounts 1 .. listedAccounts(chart)
};

YearSummary summariseYear(const YearTotals& totals, const ChartOfAccounts& chart);

}  // namespace gestiva
