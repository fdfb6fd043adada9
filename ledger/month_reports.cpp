/*
 * Writes report text through out_ and looks up account names in the chart. Plain pieces go
 * straight to out_, while the calls that end a line, move to a column or finish the report run
 * inside send. The destructor ends the printer job if printing is still on.
 */
#include "ledger/month_reports.h"

namespace gestiva::ledger {

MonthReport::MonthReport(Ledger& ledger, int printerPlace)
    : ledger_(ledger), printerPlace_(printerPlace), out_(ledger.machine) {}

// A RunError leaving a destructor would terminate the program, so it is caught here.
MonthReport::~MonthReport() {
    if (!out_.printing()) return;
    try {
        ledger_.machine.printer().endJob();
    } catch (const RunError&) {
        // The user has given the report up already; a printer that does
        // not answer now has nothing left to tell.
    }
}

void MonthReport::piece(int foreground, std::string_view text) {
    ledger_.machine.screen().foreground(foreground);
    out_.piece(text);
}

void MonthReport::endLine() {
    send([&] { out_.endLine(); });
}

void MonthReport::line(std::string_view text) {
    out_.piece(text);
    endLine();
}

void MonthReport::line(int foreground, std::string_view text) {
    piece(foreground, text);
    endLine();
}

void MonthReport::tab(int column) {
    send([&] { out_.tab(column); });
}

void MonthReport::printerEndLine() {
    send([&] { out_.printerEndLine(); });
}

void MonthReport::printerLine(std::string_view text) {
    out_.printerPiece(text);
    printerEndLine();
}

void MonthReport::printerTab(int column) {
    send([&] { out_.printerTab(column); });
}

void MonthReport::finish() {
    send([&] { out_.finish(); });
}

const std::string& accountName(const Ledger& ledger, long long k, bool expense) {
    // Static because the result is a reference: the empty name must outlive the call.
    static const std::string noName;
    if (k < 1 || k > ledger.chart.accounts()) return noName;
    return expense ? ledger.chart.expenseName(k) : ledger.chart.incomeName(k);
}

}  // namespace gestiva::ledger
