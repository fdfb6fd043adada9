#include "summary/summary.h"

#include <array>
#include <exception>
#include <future>
#include <string>
#include <utility>
#include <vector>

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

// A month file of the year, looked for and read ahead of its turn: the
// operations of the twelve files are read from their bytes side by side,
// each on a thread of its own, while the months are still announced and
// added up one after the other, in their order. Every disk call stays on
// the program's thread; a failure is kept and raised at its month's turn,
// after that month's "Cerco il file", as if the month were read only then.
struct MonthAhead {
    std::string name;
    std::exception_ptr failure;  // looking for or reading the file failed
    bool found = false;
    bool holdsNoData = false;
    std::future<std::vector<OperationAmount>> operations;
};

// Looks for and reads the month files in order, up to the first that fails
// or holds no data (the program stops there, so nothing after it matters),
// and starts reading the operations of each.
std::array<MonthAhead, 12> readMonthsAhead(Machine& m, const std::string& year, const ChartOfAccounts& chart) {
    std::array<MonthAhead, 12> months;
    const long long accounts = chart.accounts();
    const long long slots = chart.operations();
    for (int month = 1; month <= 12; ++month) {
        MonthAhead& ahead = months[static_cast<std::size_t>(month - 1)];
        ahead.name = monthFileName(year, std::to_string(month));
        try {
            if (!m.disk().exists(ahead.name)) continue;
            ahead.found = true;
            MonthFileReader file = MonthFileReader::open(m, ahead.name);
            ahead.holdsNoData = file.holdsNoData();
            if (ahead.holdsNoData) break;
            // (Where no thread can be started the reading waits for get().)
            ahead.operations = std::async(std::launch::async | std::launch::deferred,
                                          [bytes = std::move(file), accounts, slots]() mutable {
                                              MonthFileReader in = std::move(bytes);  // freed when read
                                              return readOperationAmounts(in, accounts, slots);
                                          });
        } catch (...) {
            ahead.failure = std::current_exception();
            break;
        }
    }
    return months;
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

    std::array<MonthAhead, 12> months = readMonthsAhead(m, year, chart);
    for (int month = 1; month <= 12; ++month) {
        MonthAhead& ahead = months[static_cast<std::size_t>(month - 1)];
        screen.print("Cerco il file " + ahead.name + "... ");
        if (ahead.failure) std::rethrow_exception(ahead.failure);
        if (!ahead.found) {
            screen.printLine("non torvato.");
            continue;
        }
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month) + " / ");
        if (ahead.holdsNoData) {
            damagedMonthFile(screen);
            out.finish();
            return 0;
        }
        // The results, the account rows and the opening balance are read and
        // dropped; then one operation record for each of the slots 0 to N
        // while the file lasts.
        for (const OperationAmount& operation : ahead.operations.get())
            totals.addOperation(operation.accountCode, operation.amount);
    }

    printYearReport(out, totals, chart);
    out.finish();
    return 0;
}

}  // namespace gestiva::summary
