// SPDX-License-Identifier: GPL-3.0-or-later
#include "summary/summary.h"

#include <string>
#include <vector>

#include "common/chart.h"
#include "common/console.h"
#include "common/month_file.h"
#include "common/month_file_scan.h"
#include "common/month_read_ahead.h"
#include "common/numbers.h"
#include "common/report.h"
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
    const std::string year = readTypedLine(m, false);
    if (year.size() != 3) {
        screen.printLine("Anno non corretto");
        return 0;
    }

    screen.print("Accendi la stampante e premi un tasto ");
    m.waitKeyPress();
    screen.newline();

    YearTotals totals(chart.accounts());
    ReportOutput out(m);
    out.setPrinting(true);
    out.printerPiece("Anno " + year + "   Mesi: ");

    // Of every month file, the results, the account rows and the opening
    // balance are read and dropped; then one operation record for each of
    // the slots 0 to N while the file lasts.
    const long long accounts = chart.accounts();
    const long long records = operationSlots(chart.operations());
    // Large files are read ahead side by side; a month that was read
    // cleanly ahead gives its amounts, any other is read here, in turn.
    std::vector<std::string> names;
    for (int month = 1; month <= 12; ++month) names.push_back(monthFileName(year, std::to_string(month)));
    MonthReadAhead ahead(m.disk(), names, accounts, records);
    MonthFileScan scan;
    for (int month = 1; month <= 12; ++month) {
        const std::string& name = names[static_cast<std::size_t>(month - 1)];
        screen.print("Cerco il file " + name + "... ");
        if (!m.disk().exists(name)) {
            screen.printLine("non torvato.");
            continue;
        }
        // (A sum that overflows is raised after the month is read whole.)
        MonthTotalsFeed feed(totals);
        if (const std::vector<OperationAmount>* amounts = ahead.take(static_cast<std::size_t>(month - 1))) {
            screen.printLine("Trovato ed utilizzato.");
            out.printerPiece(plainNumber(month) + " / ");
            for (const OperationAmount& operation : *amounts) feed.add(operation.accountCode, operation.amount);
            feed.finish();
            continue;
        }
        scan.open(m.disk(), name);
        const bool holdsNoData = scan.holdsNoData();
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month) + " / ");
        if (holdsNoData) {
            damagedMonthFile(screen);
            out.finish();
            return 0;
        }
        scan.skipHead(accounts);
        scan.readOperations(records, OperationFields::CodeAndAmount,
                            [&](const OperationView& operation) { feed.add(operation.accountCode, operation.amount); });
        scan.close();
        feed.finish();
    }

    printYearReport(out, totals, chart);
    out.finish();
    return 0;
}

}  // namespace gestiva::summary
