// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report.h"

namespace gestiva {

ReportOutput::ReportOutput(Machine& m, int printerPlace, int finishPlace)
    : m_(m), printerPlace_(printerPlace), finishPlace_(finishPlace) {}

ReportOutput::~ReportOutput() {
    try {
        sendUnfinishedLine();
    } catch (...) {
        // The report is being given up already; a printer that does not
        // answer now has nothing left to tell.
    }
}

void ReportOutput::piece(std::string_view text) {
    m_.screen().print(text);
    printerPiece(text);
}

void ReportOutput::endLine() {
    // The printer first: when it fails, neither the printer nor the screen
    // has taken the line end, and the same send can be made again.
    send(printerPlace_, [&] {
        if (printing_) sendPending(true);
        m_.screen().newline();
    });
}

void ReportOutput::line(std::string_view text) {
    piece(text);
    endLine();
}

void ReportOutput::tab(int column) {
    TextScreen& s = m_.screen();
    send(printerPlace_, [&] {
        s.locate(s.cursorRow(), column);
        if (printing_) addPrinterTab(column);
    });
}

void ReportOutput::tabWrapping(int column) {
    TextScreen& s = m_.screen();
    send(printerPlace_, [&] {
        const bool past = s.cursorColumn() > column;
        if (printing_) addPrinterTab(column);
        if (past) s.newline();
        s.locate(s.cursorRow(), column);
    });
}

void ReportOutput::printerPiece(std::string_view text) {
    if (printing_) pending_ += text;
}

void ReportOutput::sendPending(bool withLineEnd) {
    refused_ = true;  // until the printer has taken the line
    if (withLineEnd)
        m_.printer().sendLine(pending_);
    else if (!pending_.empty())
        m_.printer().send(pending_);
    pending_.clear();
    refused_ = false;
}

void ReportOutput::sendUnfinishedLine() {
    if (printing_ && !refused_) sendPending(false);
}

void ReportOutput::printerEndLine() {
    if (printing_) send(printerPlace_, [&] { sendPending(true); });
}

void ReportOutput::printerLine(std::string_view text) {
    printerPiece(text);
    printerEndLine();
}

void ReportOutput::addPrinterTab(int column) {
    const auto target = static_cast<std::size_t>(column < 1 ? 0 : column - 1);
    if (pending_.size() > target) {
        // Past the column already: the line ends and the blanks start a new
        // one. The ended line is sent now; the blanks wait for the rest.
        std::string rest(target, ' ');
        sendPending(true);
        pending_ = std::move(rest);
        return;
    }
    pending_.append(target - pending_.size(), ' ');
}

void ReportOutput::printerTab(int column) {
    if (printing_) send(printerPlace_, [&] { addPrinterTab(column); });
}

void ReportOutput::finish() {
    if (!printing_) return;
    send(finishPlace_, [&] {
        sendPending(false);
        m_.printer().endJob();
        printing_ = false;
    });
}

}  // namespace gestiva
