// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ledger_report.h"

namespace gestiva::ledger {

LedgerReport::LedgerReport(Ledger& ledger, int printerPlace, bool printing)
    : ledger_(ledger), out_(ledger.machine, printerPlace) {
    out_.setPrinting(printing);
}

LedgerReport::~LedgerReport() {
    if (!out_.printing()) return;
    // The user has given the report up already: a printer that does not
    // answer now has nothing left to tell.
    try {
        // The year line of an annual report, say, is still open when a
        // month file fails: its pieces go out before the job ends.
        out_.sendUnfinishedLine();
    } catch (const RunError&) {}
    try {
        ledger_.machine.printer().closeJob();
    } catch (const RunError&) {}
}

void LedgerReport::piece(int foreground, std::string_view text) {
    ledger_.machine.screen().foreground(foreground);
    out_.piece(text);
}

void LedgerReport::screenPiece(int foreground, std::string_view text) {
    TextScreen& s = ledger_.machine.screen();
    s.foreground(foreground);
    s.print(text);
}

void LedgerReport::endLine() { out_.endLine(); }

void LedgerReport::line(std::string_view text) {
    out_.piece(text);
    endLine();
}

void LedgerReport::line(int foreground, std::string_view text) {
    piece(foreground, text);
    endLine();
}

void LedgerReport::tab(int column) { out_.tab(column); }

void LedgerReport::tabWrapping(int column) { out_.tabWrapping(column); }

void LedgerReport::printerEndLine() { out_.printerEndLine(); }

void LedgerReport::printerLine(std::string_view text) {
    out_.printerPiece(text);
    printerEndLine();
}

void LedgerReport::printerTab(int column) { out_.printerTab(column); }

void LedgerReport::finish() { out_.finish(); }

}  // namespace gestiva::ledger
