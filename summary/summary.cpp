#include "summary/summary.h"

#include <string>

#include "common/chart.h"
#include "common/console.h"
#include "common/month_file.h"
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

// Adds the operations of one month file to the year's totals. The results,
// the account rows and the opening balance are read and dropped; then one
// operation record for each of the slots 0 to N while the file lasts.
void addMonth(MonthFileReader& in, const ChartOfAccounts& chart, YearTotals& totals) {
    const MonthFileHead head = readMonthFileHead(in, chart.accounts());
    if (!head.complete) raise(err::PastEnd, "month file ends among its account rows");
    in.number();  // the opening balance
    const long long slots = chart.operations();
    MonthOperationRecord record;
    for (long long slot = 0; slot <= slots && !in.atEnd(); ++slot) {
        readOperationRecord(in, record);
        totals.addOperation(record.accountCode, record.amount);
    }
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
    m.waitKey();
    screen.newline();

    YearTotals totals(chart.accounts());
    ReportOutput out(m);
    out.setPrinting(true);
    out.printerPiece("Anno " + year + "   Mesi: ");

    for (int month = 1; month <= 12; ++month) {
        const std::string name = monthFileName(year, std::to_string(month));
        screen.print("Cerco il file " + name + "... ");
        if (!m.disk().exists(name)) {
            screen.printLine("non torvato.");
            continue;
        }
        MonthFileReader in = MonthFileReader::open(m, name);
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month) + " / ");
        if (in.holdsNoData()) {
            damagedMonthFile(screen);
            out.finish();
            return 0;
        }
        addMonth(in, chart, totals);
    }

    printYearReport(out, totals, chart);
    out.finish();
    return 0;
}

}  // namespace gestiva::summary
