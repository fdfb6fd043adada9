#include "summary/summary.h"

#include <optional>
#include <string>

#include "common/chart.h"
#include "common/console.h"
#include "common/month_file.h"
#include "common/numbers.h"
#include "common/report.h"
#include "common/year_totals.h"
#include "summary/final_report.h"
#include "summary/year_report.h"

namespace gestiva::summary {
namespace {

// Places of the steps, shown in the final report of a failure.
namespace place {
constexpr int ChartCheck = 10;
constexpr int ChartRead = 20;
constexpr int Tables = 30;
constexpr int MonthOpen = 100;   // + the month
constexpr int MonthRead = 200;   // + the month
constexpr int EmptyMonth = 300;
constexpr int Report = 400;
}  // namespace place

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

// The month file `name`, or nothing when there is no such file.
std::optional<MonthFileReader> openMonthFile(Machine& m, const std::string& name) {
    try {
        return MonthFileReader::open(m, name);
    } catch (const RunError& e) {
        if (e.number() != err::FileNotFound) throw;
        return std::nullopt;
    }
}

// Adds the operations of one month file to the year's totals. The results,
// the account rows and the opening balance are read and dropped; then one
// operation record for each of the slots 0 to N while the file lasts.
void addMonth(MonthFileReader& in, const ChartOfAccounts& chart, YearTotals& totals) {
    const MonthFileHead head = readMonthFileHead(in, chart.accounts());
    if (!head.complete) raise(err::PastEnd, "month file ends among its account rows");
    in.number();  // the opening balance
    const long long slots = chart.operations();
    for (long long slot = 0; slot <= slots && !in.atEnd(); ++slot) {
        const MonthOperationRecord record = readOperationRecord(in);
        totals.addOperation(record.accountCode, record.amount);
    }
}

}  // namespace

int run(Machine& m) {
    TextScreen& screen = m.screen();
    m.showKeyLabels(false);
    screen.setCursorVisible(false);
    armFinalReport(m);

    bool noChartData = false;
    m.step(place::ChartCheck, [&] { noChartData = chartHoldsNoData(m, ChartFileName); });
    if (noChartData) {
        damagedChart(screen);
        return 0;
    }
    ChartOfAccounts chart;
    m.step(place::ChartRead, [&] { chart = readChart(m, ChartFileName); });
    m.step(place::Tables, [&] {
        m.checkTableSize(static_cast<double>(chart.accounts()) + 1.0, 2 * sizeof(float));
    });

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
        std::optional<MonthFileReader> in;
        m.step(place::MonthOpen + month, [&] { in = openMonthFile(m, name); });
        if (!in) {
            screen.printLine("non torvato.");
            continue;
        }
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month) + " / ");
        if (in->holdsNoData()) {
            damagedMonthFile(screen);
            m.step(place::EmptyMonth, [&] { out.finish(); });
            return 0;
        }
        m.step(place::MonthRead + month, [&] { addMonth(*in, chart, totals); });
    }

    m.step(place::Report, [&] {
        printYearReport(out, totals, chart);
        out.finish();
    });
    return 0;
}

}  // namespace gestiva::summary
