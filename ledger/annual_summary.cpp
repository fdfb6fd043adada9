// SPDX-License-Identifier: GPL-3.0-or-later
// The totals per account over a range of month files: income and expense of
// every account, the range totals, their monthly averages and each
// account's share, on the screen and, when asked, on the printer.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "common/year_scan.h"
#include "common/year_report_layout.h"
#include "common/year_totals.h"
#include "ledger/functions.h"
#include "ledger/places.h"
#include "ledger/year_range.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view TitleBar = "                               RIASSUNTO ANNUALE                              ";

constexpr std::array<std::string_view, 10> HelpLines = {
    "Questa funzione permette di sapere alla fine dell'anno (o anche prima) le",
    "entrate e le uscite totali riferite ad ogni conto. Sara' cosi' possibile ",
    "sapere quali conti hanno contribuito maggiormente alle entrate complessive",
    "dell'anno e quali categorie di uscite abbiamo avuto maggiormente durante l'anno.",
    "Notare che il riassunto e' calcolato correttamente anche se i files mensili",
    ".CCA non contengono i risultati del calcolo (funzione di CALCOLO del BILANCIO",
    "MENSILE.",
    "Inoltre non sara' necessario caricare alcun file mensile prima di lanciare",
    "questa operazione, visto che il sistema andra' da solo a ricercare tutti i files",
    ".CCA relativi all'anno sul quale vogliamo lavorare.",
};

using year_report::amount;
using year_report::code;
using year_report::ExpenseColumn;
using year_report::ExpenseHeadColumn;
using year_report::percent;

// The totals block, on the screen only (the printer has its own, below).
void showTotals(Ledger& ledger, const YearSummary& summary) {
    TextScreen& s = ledger.machine.screen();
    LedgerReport screen(ledger, place::AnnualSummary, false);  // the screen alone
    s.foreground(colour::LightGrey);
    s.newline();
    s.printLine(std::string(77, '-'));
    s.newline();
    s.print("Rapporto % U/E   ");
    s.foreground(colour::LightCyan);
    s.print(percent(summary.expenseIncomeRatioPct));
    s.foreground(colour::LightGrey);
    s.printLine(" %");

    const auto pair = [&](std::string_view incomeLabel, float income, std::string_view expenseLabel, float expense) {
        s.foreground(colour::LightGrey);
        s.print(incomeLabel);
        s.foreground(colour::Yellow);
        s.print(amount(income));
        s.foreground(colour::LightGrey);
        screen.tabWrapping(ExpenseColumn);
        s.print(expenseLabel);
        s.foreground(colour::Yellow);
        s.print(amount(expense));
        s.newline();
    };
    pair("Totale ENTRATE        ", summary.totalIncome, "Totale USCITE         ", summary.totalExpense);
    pair("Media ENTRATE mensili ", summary.monthlyIncome, "Media USCITE mensili  ", summary.monthlyExpense);
    s.foreground(colour::LightGrey);
    s.newline();
}

// The heading of the amounts per account, on the screen only.
void showAccountsHeading(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    LedgerReport screen(ledger, place::AnnualSummary, false);
    s.foreground(colour::BrightWhite);
    s.print("TOTALE ENTRATE per conto");
    screen.tabWrapping(ExpenseHeadColumn);
    s.printLine("TOTALE USCITE per conto");
    s.newline();
}

void printTotals(LedgerReport& report, const YearSummary& summary) {
    const auto paperLine = [&](std::string_view text) { report.printerLine(text); };
    paperLine("");
    paperLine(std::string(77, '-'));
    paperLine("");
    paperLine("Rapporto % U/E   " + percent(summary.expenseIncomeRatioPct) + " %");
    paperLine("");
    const auto pair = [&](std::string_view incomeLabel, float income, std::string_view expenseLabel, float expense) {
        report.printerPiece(std::string(incomeLabel) + amount(income));
        report.printerTab(ExpenseColumn);
        paperLine(std::string(expenseLabel) + amount(expense));
        paperLine("");
    };
    pair("Totale ENTRATE        ", summary.totalIncome, "Totale USCITE         ", summary.totalExpense);
    pair("Media ENTRATE mensili ", summary.monthlyIncome, "Media USCITE mensili  ", summary.monthlyExpense);
    report.printerPiece("TOTALE ENTRATE per conto");
    report.printerTab(ExpenseHeadColumn);
    paperLine("TOTALE USCITE per conto");
    paperLine("");
}

// One row per listed account on the screen and the printer: the income
// half from column 1, the expense half from column 40; `half` writes
// account i's half.
template <class Half>
void accountRows(LedgerReport& report, const YearSummary& summary, Half half) {
    forEachYearAccountRow(
        summary, half, [&] { report.tabWrapping(ExpenseColumn); }, [&] { report.endLine(); });
}

// What the summary leaves in the month's results: its tables hold the
// range's totals per account, from the moment they have all been read.
// The summary is laid out from its own figures (YearSummary), never from
// these tables.
void keepRangeTotals(BalanceResult& results, const YearTotals& totals) {
    for (long long i = 0; i <= totals.accountCount(); ++i) {
        checkedAt(results.accountIncome, static_cast<int>(i)) = totals.accountIncome(i);
        checkedAt(results.accountExpense, static_cast<int>(i)) = totals.accountExpense(i);
    }
}

// The summary on the screen and, with the print flag on, on paper: the
// totals block (written apart for each, their lines differ), then the
// amounts and the shares per account on both.
void layOutAnnualSummary(Ledger& ledger, LedgerReport& report, const YearSummary& summary) {
    Machine& m = ledger.machine;
    showTotals(ledger, summary);
    if (!report.printing()) keyPause(m);
    showAccountsHeading(ledger);
    printTotals(report, summary);

    accountRows(report, summary, [&](long long i, const YearAccountHalf& half) {
        report.piece(colour::BrightWhite, code(i));
        report.piece(colour::LightCyan, " " + half.name + " ");
        report.piece(colour::Yellow, amount(half.amount));
    });

    if (!report.printing()) keyPause(m);
    report.endLine();
    report.piece(colour::BrightWhite, "Totale % ENTRATE");
    report.tabWrapping(ExpenseColumn);
    report.piece("Totale % USCITE");
    report.endLine();
    report.endLine();

    accountRows(report, summary, [&](long long i, const YearAccountHalf& half) {
        report.piece(colour::BrightWhite, code(i));
        report.piece(colour::LightCyan, " " + half.name + "    ");
        report.piece(colour::LightGreen, percent(half.sharePct));
        report.piece(colour::LightGrey, " %");
    });

    if (!report.printing()) keyPause(m);
    report.endLine();
}

// The year's line: "Anno", the year and, as they are found, the months.
void layOutYearHeading(Ledger& ledger, LedgerReport& report, int year) {
    TextScreen& s = ledger.machine.screen();
    s.foreground(colour::LightGrey);
    s.print("Anno ");
    s.foreground(colour::Yellow);
    s.print(fullYearText(year));
    s.foreground(colour::LightGrey);
    s.print("  Mesi: ");
    report.printerPiece("Anno " + fullYearText(year) + "   Mesi: ");
}

void layOutFoundMonth(LedgerReport& report, int month, int lastMonth) {
    report.piece(colour::BrightWhite, monthAbbreviation(month));
    if (month != lastMonth) report.piece(colour::LightGrey, "/");
}

// Year `year`, months first .. last: the year's line with the months
// found, and the income and expense of every operation added into
// `totals`. A damaged month file ends the segment with its notice.
void readYearSegment(Ledger& ledger, LedgerReport& report, YearTotals& totals, int year, int firstMonth,
                     int lastMonth) {
    layOutYearHeading(ledger, report, year);
    const YearScanHooks hooks = segmentHooks(
        ledger, report, [&](const YearScanMonth& month) { layOutFoundMonth(report, month.month, lastMonth); });
    if (scanMonthTotals(ledger.machine, segmentMonths(year, firstMonth, lastMonth), hooks, totals, accountRows(ledger),
                        operationSlots(lastSlot(ledger))) == YearScanEnd::Damaged)
        return;
    ledger.machine.screen().foreground(colour::LightGrey);
    report.endLine();
}

}  // namespace

void printAnnualSummary(Ledger& ledger) {
    Machine& m = ledger.machine;
    showFunctionFrame(m, TitleBar, HelpLines);

    const std::optional<YearRange> range = askYearRange(ledger);
    if (!range) return;

    const long long accounts = accountRows(ledger);
    m.checkTableSize(static_cast<double>(accounts) + 1.0, 2 * sizeof(float));
    YearTotals totals(accounts);
    // The month in memory is given up: no operation, no name, and results
    // tables empty until they take the range's totals.
    BalanceResult& results = ledger.month.results;
    std::fill(results.accountIncome.begin(), results.accountIncome.end(), 0.0f);
    std::fill(results.accountExpense.begin(), results.accountExpense.end(), 0.0f);
    slot(ledger, 0).date = 0;
    ledger.month.fileName.clear();

    // The figures first, from the month files alone, then laid out.
    LedgerReport report(ledger, place::AnnualSummary, range->printing);
    walkYearRange(*range, [&](int year, int firstMonth, int lastMonth) {
        readYearSegment(ledger, report, totals, year, firstMonth, lastMonth);
    });
    const YearSummary summary = summariseYear(totals, ledger.chart);
    keepRangeTotals(results, totals);
    layOutAnnualSummary(ledger, report, summary);
    report.finish();
}

}  // namespace gestiva::ledger
