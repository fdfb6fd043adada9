// SPDX-License-Identifier: GPL-3.0-or-later
#include "summary/summary.h"

#include <string>

#include "common/chart.h"
#include "common/console.h"
#include "common/numbers.h"
#include "common/report.h"
#include "common/year_scan.h"
#include "common/year_summary.h"
#include "common/typed_year.h"
#include "common/year_totals.h"
#include "platform/failure_text.h"
#include "summary/year_report.h"

namespace gestiva::summary {
namespace {

// The place of the report's printer output on the error screen.
constexpr int PrinterPlace = 10;

// What F1 and F3 type once the error screen has been shown.
constexpr char RetryKey = '\xAC';
constexpr char EndKey = '\xEF';

// The error screen of a printer failure (a printer that is off, out of
// paper, or held by another program's print job): the failure, its words
// and the printer, then F1 sends the failed line again and F3 (or any
// other key) ends the program, status 1. Any other failure is not handled
// here: it ends the program with the final report of its number.
ErrorAnswer printerErrorScreen(Machine& m, const RunError& error, int place) {
    if (place != PrinterPlace) throw error;
    TextScreen& s = m.screen();
    m.setFunctionKeyText(1, std::string(1, RetryKey));
    m.setFunctionKeyText(3, std::string(1, EndKey));
    if (s.cursorColumn() != 1) s.newline();
    s.newline();
    s.printLine("Errore n." + plainNumber(error.number()) + " alla linea" + plainNumber(place));
    for (const std::string& line : failureLines(error, s.columns())) s.printLine(line);
    s.printLine("Immetti [F1] Riprovare   [F3] Exit");
    s.print(">");
    const Key key = m.waitKey();
    if (key.isChar(static_cast<std::uint8_t>(RetryKey))) {
        s.printLine("F1");
        return ErrorAnswer::Retry;
    }
    s.printLine("F3");
    return ErrorAnswer::End;
}

void damagedChart(TextScreen& screen) {
    screen.newline();
    screen.newline();
    screen.newline();
    screen.locate(screen.cursorRow(), 10);
    screen.printLine("Il file e' danneggiato");
    screen.newline();
}

void damagedMonthFile(TextScreen& screen) {
    screen.newline();
    screen.newline();
    screen.printLine("Il file e' sciupato");
    screen.newline();
}

}  // namespace

// Only the printer has an error screen: any other failure (a missing
// "GEN.ASC", a month file that ends inside its head, ...) ends the
// program, and the program runner gives the final report of its failure
// number.
int run(Machine& m) {
    // Started from another program on the same machine, it must not find
    // that program's error screen still armed.
    m.setErrorHandler([&m](const RunError& error, int place) { return printerErrorScreen(m, error, place); });
    TextScreen& screen = m.screen();
    m.showKeyLabels(false);
    screen.setCursorVisible(false);

    if (chartHoldsNoData(m, ChartFileName)) {
        damagedChart(screen);
        return 0;
    }
    const ChartOfAccounts chart = readChart(m, ChartFileName);
    m.checkTableSize(static_cast<double>(chart.accounts()) + 1.0, 2 * sizeof(float));

    screen.print("Anno (3 cifre) > ");
    std::string year = readTypedLine(m, false);
    // The whole year ("1992") stands for its three digits, which the
    // printed heading then shows.
    if (const std::optional<std::string> digits = threeDigitsOfWholeYear(year)) year = *digits;
    if (year.size() != 3) {
        screen.printLine("Anno non corretto");
        return 0;
    }

    screen.print("Accendi la stampante e premi un tasto ");
    m.waitKeyPress();
    screen.newline();

    YearTotals totals(chart.accounts());
    // A printer failure shows the error screen: F1 sends the line again.
    ReportOutput out(m, PrinterPlace);
    out.setPrinting(true);
    out.printerPiece("Anno " + year + "   Mesi: ");

    // Of every month file, the results, the account rows and the opening
    // balance are read and dropped; then one operation record for each of
    // the slots 0 to N while the file lasts.
    YearScanHooks hooks;
    hooks.looking = [&](const YearScanMonth& month) { screen.print("Cerco il file " + month.name + "... "); };
    hooks.missing = [&](const YearScanMonth&) { screen.printLine("non torvato."); };
    hooks.found = [&](const YearScanMonth& month) {
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month.month) + " / ");
    };
    hooks.damaged = [&](const YearScanMonth&) { damagedMonthFile(screen); };
    if (scanMonthTotals(m, monthsOfYear(year), hooks, totals, chart.accounts(), operationSlots(chart.operations())) ==
        YearScanEnd::Damaged) {
        out.finish();
        return 0;
    }

    printYearReport(out, summariseYear(totals, chart));
    out.finish();
    return 0;
}

}  // namespace gestiva::summary
