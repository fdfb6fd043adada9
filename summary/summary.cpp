#include "summary/summary.h"

#include <array>
#include <exception>
#include <future>
#include <optional>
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

// A month file of the year, looked for ahead of its turn and read, with
// its operations, on a thread of its own: the twelve files are read side by
// side, while the months are still announced and added up one after the
// other, in their order. A failure is kept and raised at its month's turn,
// at the point where reading the month only then would have met it.
struct MonthOperations {
    std::exception_ptr openFailure;  // reading the file failed
    bool holdsNoData = false;
    std::exception_ptr readFailure;  // the file's records are not whole
    std::vector<OperationAmount> amounts;
};

struct MonthAhead {
    std::string name;
    std::exception_ptr searchFailure;  // looking for the file failed
    bool found = false;
    std::future<MonthOperations> operations;
};

MonthOperations readMonth(Machine& m, const std::string& name, long long accounts, long long slots) {
    MonthOperations month;
    std::optional<MonthFileReader> in;
    try {
        in.emplace(MonthFileReader::open(m, name));
    } catch (...) {
        month.openFailure = std::current_exception();
        return month;
    }
    month.holdsNoData = in->holdsNoData();
    if (month.holdsNoData) return month;
    try {
        // The results, the account rows and the opening balance are read
        // and dropped; then one operation record for each of the slots 0
        // to N while the file lasts.
        month.amounts = readOperationAmounts(*in, accounts, slots);
    } catch (...) {
        month.readFailure = std::current_exception();
    }
    return month;
}

// Looks for the month files in order, up to the first search that fails
// (the program stops there), and starts reading each one found. The disk
// is only read, by every thread.
std::array<MonthAhead, 12> readMonthsAhead(Machine& m, const std::string& year, const ChartOfAccounts& chart) {
    std::array<MonthAhead, 12> months;
    const long long accounts = chart.accounts();
    const long long slots = chart.operations();
    for (int month = 1; month <= 12; ++month) {
        MonthAhead& ahead = months[static_cast<std::size_t>(month - 1)];
        ahead.name = monthFileName(year, std::to_string(month));
        try {
            ahead.found = m.disk().exists(ahead.name);
        } catch (...) {
            ahead.searchFailure = std::current_exception();
            break;
        }
        if (!ahead.found) continue;
        // (Where no thread can be started the reading waits for get().)
        ahead.operations = std::async(std::launch::async | std::launch::deferred,
                                      [&m, name = ahead.name, accounts, slots] {
                                          return readMonth(m, name, accounts, slots);
                                      });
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
    m.waitKeyPress();
    screen.newline();

    YearTotals totals(chart.accounts());
    ReportOutput out(m);
    out.setPrinting(true);
    out.printerPiece("Anno " + year + "   Mesi: ");

    std::array<MonthAhead, 12> months = readMonthsAhead(m, year, chart);
    for (int month = 1; month <= 12; ++month) {
        MonthAhead& ahead = months[static_cast<std::size_t>(month - 1)];
        screen.print("Cerco il file " + ahead.name + "... ");
        if (ahead.searchFailure) std::rethrow_exception(ahead.searchFailure);
        if (!ahead.found) {
            screen.printLine("non torvato.");
            continue;
        }
        const MonthOperations read = ahead.operations.get();
        if (read.openFailure) std::rethrow_exception(read.openFailure);
        screen.printLine("Trovato ed utilizzato.");
        out.printerPiece(plainNumber(month) + " / ");
        if (read.holdsNoData) {
            damagedMonthFile(screen);
            out.finish();
            return 0;
        }
        if (read.readFailure) std::rethrow_exception(read.readFailure);
        for (const OperationAmount& operation : read.amounts)
            totals.addOperation(operation.accountCode, operation.amount);
    }

    printYearReport(out, totals, chart);
    out.finish();
    return 0;
}

}  // namespace gestiva::summary
