// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed body of the year-end summary, after the line of the months
// found: totals, monthly averages, amounts and shares per account. It goes
// to the printer only.

#include "common/chart.h"
#include "common/report.h"
#include "common/year_totals.h"

namespace gestiva::summary {

// Ends the open line of the months found, then prints the report.
void printYearReport(ReportOutput& out, const YearTotals& totals, const ChartOfAccounts& chart);

}  // namespace gestiva::summary
