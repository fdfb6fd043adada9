// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed body of the year-end summary, after the line of the months
// found: totals, monthly averages, amounts and shares per account. It goes
// to the printer only.

#include "common/report.h"
#include "common/year_summary.h"

namespace gestiva::summary {

// Ends the open line of the months found, then prints the report.
void printYearReport(ReportOutput& out, const YearSummary& summary);

}  // namespace gestiva::summary
