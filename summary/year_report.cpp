// SPDX-License-Identifier: GPL-3.0-or-later
#include "summary/year_report.h"

#include <string>

#include "common/numbers.h"
#include "common/year_report_layout.h"

namespace gestiva::summary {
namespace {

using year_report::amount;
using year_report::code;
using year_report::ExpenseColumn;
using year_report::ExpenseHeadColumn;
using year_report::percent;

// One printer row per listed account: the income half from column 1 when
// the account has an income name, the expense half from column 40 when it
// has an expense name. `half` writes account i's half.
template <class Half>
void accountRows(ReportOutput& out, const YearSummary& summary, Half half) {
    // Both tables pass through here with the same tab and line-end callbacks, so their expense
    // halves start in the same column; only `half` differs.
    forEachYearAccountRow(
        summary, half, [&] { out.printerTab(ExpenseColumn); }, [&] { out.printerEndLine(); });
}

}  // namespace

void printYearReport(ReportOutput& out, const YearSummary& summary) {
    // Ends the heading that run() leaves open, such as "Anno 992   Mesi: 1 / 2 / "; without it the
    // dashes would follow on that row.
    out.printerEndLine();
    out.printerLine(std::string(77, '-'));
    out.printerEndLine();

    out.printerLine("Rapporto % U/E " + percent(summary.expenseIncomeRatioPct) + " %");
    out.printerEndLine();

    // printerPiece leaves the row open for the expense half, and printerLine closes it. The second
    // space after USCITE makes both labels 15 characters long, so the amounts start equally far
    // into their halves.
    out.printerPiece("Totale ENTRATE " + amount(summary.totalIncome));
    out.printerTab(ExpenseColumn);
    out.printerLine("Totale USCITE  " + amount(summary.totalExpense));
    out.printerEndLine();

    out.printerPiece("Media ENTRATE mensili " + amount(summary.monthlyIncome));
    out.printerTab(ExpenseColumn);
    out.printerLine("Media USCITE mensili " + amount(summary.monthlyExpense));
    out.printerEndLine();

    out.printerPiece("TOTALE ENTRATE per conto");
    // This heading has its own column constant, while the percent heading below uses
    // ExpenseColumn.
    out.printerTab(ExpenseHeadColumn);
    out.printerLine("TOTALE USCITE per conto");
    out.printerEndLine();

    accountRows(out, summary, [&](long long i, const YearAccountHalf& half) {
        out.printerPiece(code(i) + " " + half.name + " " + amount(half.amount));
    });

    // Each account row has already ended its line, so this leaves a blank one between the tables.
    out.printerEndLine();
    out.printerPiece("Totale % ENTRATE");
    out.printerTab(ExpenseColumn);
    out.printerLine("Totale % USCITE");
    out.printerEndLine();

    accountRows(out, summary, [&](long long i, const YearAccountHalf& half) {
        out.printerPiece(code(i) + " " + half.name + "    " + percent(half.sharePct) + " %");
    });

    out.printerEndLine();
}

}  // namespace gestiva::summary
