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
#include "summary/year_report.h"

namespace gestiva::summary {
namespace {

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

// No error screen: a failure not handled here (a missing "GEN.ASC", a
// printer that is off, a month file that ends inside its head, ...)
// ends the program, and the program runner gives the final report of its
// failure number.
int run(Machine& m) {
    // Started from another program on the same machine, it must not find
    // that program's error screen still armed.
    m.setErrorHandler(nullptr);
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
    // SINTESI has no error screen: a printer failure ends the program.
    ReportOutput out(m, 0);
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
