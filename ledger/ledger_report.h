// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output of every ledger report: the report output of common/report.h
// (the screen and, with the print flag on, the printer) with each call that
// can send a printer line a send step of the ledger's error screen. A
// printer that fails shows the error screen with the report's printer
// place; F1 sends the line that failed again, once, and the report goes on.

#include <string_view>

#include "common/report.h"
#include "ledger/ledger_state.h"

namespace gestiva::ledger {

class LedgerReport {
public:
    LedgerReport(Ledger& ledger, int printerPlace, bool printing = false);
    // A report left from the error screen (F2 or F3) with the print flag
    // still on sends its unfinished printer line as it stands and ends its
    // printer job, so that what was printed comes out.
    ~LedgerReport();
    LedgerReport(const LedgerReport&) = delete;
    LedgerReport& operator=(const LedgerReport&) = delete;

    ReportOutput& output() { return out_; }
    void setPrinting(bool on) { out_.setPrinting(on); }
    bool printing() const { return out_.printing(); }

    // On the screen and, with the print flag on, on the printer.
    void piece(std::string_view text) { out_.piece(text); }
    void piece(int foreground, std::string_view text);  // in that colour
    void endLine();
    void line(std::string_view text);
    void line(int foreground, std::string_view text);
    // Column `column` on both; on the screen a column the cursor has passed
    // is written over.
    void tab(int column);
    // Column `column` on both; a column already passed is reached on the
    // next line, on the screen as on the printer.
    void tabWrapping(int column);

    // On the screen alone, in that colour.
    void screenPiece(int foreground, std::string_view text);

    // On the printer only (nothing while the flag is off).
    void printerPiece(std::string_view text) { out_.printerPiece(text); }
    void printerEndLine();
    void printerLine(std::string_view text);
    void printerTab(int column);

    // Ends the report: a pending printer piece is sent, the printer job
    // ended, the print flag switched off.
    void finish();

private:
    Ledger& ledger_;
    ReportOutput out_;
};

}  // namespace gestiva::ledger
