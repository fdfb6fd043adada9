// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Report output: what a report writes goes to the screen and, while the
// print flag is on, to the printer as well.
//
// On the printer, pieces written without a line end are joined on one
// line; the line is sent whole, with CR LF, when it ends. No colours and no
// cursor movements reach the printer: screen columns are reached there by
// blanks. A printer failure is a RunError thrown by endLine() (or
// printerLine()) before anything of the line has been sent and before the
// screen's line end: the line stays pending. Each call that can send
// (endLine, line, tab, tabWrapping, printerEndLine, printerLine, printerTab,
// finish) is a send step of the machine's error screen at the report's
// printer place, around that one send and nothing else: a Retry sends
// exactly the line that failed, once, and the pieces before it are never
// written again. A Continue gives the line up, so that it does not come out
// joined to the next one. Printer lines longer than the paper are sent as
// they are.

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace gestiva {

class ReportOutput {
public:
    // A report whose printer failures show the error screen with
    // `printerPlace`; the end of its print job (finish) may have a place of
    // its own.
    ReportOutput(Machine& m, int printerPlace) : ReportOutput(m, printerPlace, printerPlace) {}
    ReportOutput(Machine& m, int printerPlace, int finishPlace);
    // A report that a failure ends early (the failure unwinds past it)
    // leaves on paper what it had printed: its unfinished printer line goes
    // out as it stands (sendUnfinishedLine), a printer failure then being
    // given up quietly.
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    // The print flag. A report sets it from its own question and clears it
    // (finish) when it ends.
    void setPrinting(bool on) { printing_ = on; }
    bool printing() const { return printing_; }

    // A piece of text: at the cursor on the screen in the current colours,
    // and added to the pending printer line when printing.
    void piece(std::string_view text);
    // The line end on both. A send step (see above).
    void endLine();
    // piece(text) then endLine().
    void line(std::string_view text);
    // Column `column` (from 1) of the current line: on the screen the cursor
    // moves there on its row; on the printer blanks are added up to it, and
    // when the line is already past it, that line is sent (a send step, as
    // endLine) and the blanks start a new one. On the screen a column the
    // cursor has passed is written over.
    void tab(int column);
    // The same, but a column already passed is reached on the next line,
    // on the screen as on the printer.
    void tabWrapping(int column);

    // Printer only (nothing happens while the flag is off).
    void printerPiece(std::string_view text);
    void printerEndLine();                    // a send step, as endLine()
    void printerLine(std::string_view text);  // printerPiece + printerEndLine
    void printerTab(int column);

    // The text of the printer line not yet sent.
    const std::string& pendingLine() const { return pending_; }
    // Drops the pending printer line (after a Continue of the error screen,
    // when the failed line is to be given up).
    void discardPendingLine() {
        pending_.clear();
        refused_ = false;
    }
    // Sends the pending printer line as it stands, without a line end, so
    // that the printer holds every piece printed so far. A line the printer
    // has refused is kept back: the user has seen it fail. Nothing happens
    // while the flag is off. May throw the printer's RunError.
    void sendUnfinishedLine();

    // Ends the report: a pending piece without line end is sent as it is,
    // the printer job is ended and the print flag is switched off. A send
    // step at the finish place; the flag stays on while it fails.
    void finish();

private:
    // Runs one send as a send step at `place`; a send the error screen lets
    // go gives its line up.
    template <class F>
    void send(int place, F&& f) {
        if (!m_.sendStep(place, f)) discardPendingLine();
    }
    void addPrinterTab(int column);
    void sendPending(bool withLineEnd);

    Machine& m_;
    int printerPlace_;
    int finishPlace_;
    bool printing_ = false;
    std::string pending_;
    bool refused_ = false;  // the printer failed to take pending_
};

}  // namespace gestiva
