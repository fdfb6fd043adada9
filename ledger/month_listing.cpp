// SPDX-License-Identifier: GPL-3.0-or-later
// Viewing and printing the month's operations between two days, one row
// per operation (short form) or a block of lines per operation (long
// form), on the screen and, when asked, on the printer.

#include <string>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "ledger/functions.h"
#include "ledger/ledger_report.h"
#include "ledger/month_guard.h"
#include "ledger/month_listing_rows.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view ListingHelp[] = {
    "Questa operazione stampera' le operazioni mensili presenti in memoria.",
    "Notare che se non avrete calcolato il bilancio i saldi mostrati durante",
    "la visualizzazione potrebbero non essere corretti (se in seguito",
    "all'immissione e' stato modificato l'importo di qualche operazione mensile).",
};

// In the short form on the screen the listing waits after every
// sixteenth operation (0, 16, 32, ...).
constexpr int OperationsPerScreen = 16;

// The pause after each operation of the long form, counted in steps; a
// key pressed during it stops the listing at a key pause.
constexpr long LongFormPause = 1000;
constexpr long LongFormPauseStep = 50;

constexpr std::size_t ShortNoteLength = 14;

// The long form's amount after the date: "Importo" at column 10 on the
// screen; on paper the blanks up to column 9 and five more before it.
constexpr int LongAmountScreenColumn = 10;
constexpr int LongAmountPaperColumn = 9;

// A day typed in bright white after its prompt; out of 0 .. highest the
// question is asked again on the same row.
float askDay(Machine& m, std::string_view prompt, float highest) {
    TextScreen& s = m.screen();
    for (;;) {
        s.foreground(colour::LightGrey);
        s.print(prompt);
        s.foreground(colour::BrightWhite);
        const float day = numberValue(readTypedLine(m, false));
        if (day >= 0 && day <= highest) return day;
        s.cursorUp();
    }
}

void showOpeningBalance(Ledger& ledger, LedgerReport& report) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    s.newline();
    report.printerLine("");
    report.printerLine("");
    s.foreground(colour::LightGrey);
    s.print("S a l d o  (a inizio mese) => ");
    s.foreground(colour::Yellow);
    s.printLine(plainNumber(ledger.month.openingBalance));
    report.printerLine("S a l d o (a inizio mese) => " + plainNumber(ledger.month.openingBalance));
    s.newline();
    report.printerLine("");
    s.foreground(colour::LightGrey);
}

void showShortHeading(Ledger& ledger, LedgerReport& report) {
    TextScreen& s = ledger.machine.screen();
    const std::string dashes(79, '-');
    s.color(colour::LightGreen, colour::Magenta);
    s.printLine("Op. Data Conto                         Importo         Saldo  Commento         ");
    report.printerLine("Op. Data Conto                         Importo         Saldo  Commento");
    report.line(dashes);
    report.endLine();
    s.color(colour::LightGrey, colour::Blue);
}

void showShortRow(Ledger& ledger, LedgerReport& report, const MonthListingRow& row) {
    const Operation& op = *row.operation;
    report.piece(colour::BrightWhite, formatPicture("##", static_cast<float>(row.slot)) + "  ");
    report.piece(colour::LightGreen, formatPicture("##", op.date) + "  ");
    report.piece(colour::LightMagenta, formatPicture("##", op.accountCode) + " ");
    report.piece(colour::LightCyan, row.account + "  ");
    report.piece(colour::Yellow,
                 formatPicture("#########,.##", op.amount) + " " + formatPicture("#########,.##", op.balance) + "  ");
    report.piece(colour::LightRed, op.note.substr(0, ShortNoteLength));
    report.endLine();
    ledger.machine.screen().foreground(colour::LightGrey);
}

// The long form: its screen lines and its paper lines differ in their
// wording, so each is written on its own.
void showLongBlock(Ledger& ledger, LedgerReport& report, const MonthListingRow& row) {
    TextScreen& s = ledger.machine.screen();
    const Operation& op = *row.operation;
    const int n = row.slot;
    s.newline();
    report.printerLine("");
    s.color(colour::LightGreen, colour::Brown);
    s.print(std::string(79, '-'));
    s.color(colour::LightGrey, colour::Blue);
    s.newline();
    report.printerLine(std::string(77, '-'));

    s.print("Operazione n. ");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(n));
    report.printerLine("Operazione n. " + plainNumber(n));

    const std::string amount = formatPicture("########,.##", op.amount);
    s.foreground(colour::LightGrey);
    s.print("Data");
    s.foreground(colour::LightGreen);
    s.print(plainNumber(op.date));
    s.locate(s.cursorRow(), LongAmountScreenColumn);
    s.foreground(colour::LightGrey);
    s.print("Importo ");
    s.foreground(colour::Yellow);
    s.printLine(amount);
    report.printerPiece("Data" + plainNumber(op.date));
    report.printerTab(LongAmountPaperColumn);
    report.printerLine("     Importo " + amount);

    const std::string balance = formatPicture("######,.##", op.balance);
    s.foreground(colour::LightGrey);
    s.print(std::string(10, ' ') + "S a l d o => ");
    s.foreground(colour::Yellow);
    s.printLine(balance);
    report.printerLine(std::string(10, ' ') + "S A L D O  => " + balance);

    s.foreground(colour::LightGrey);
    s.print("N. Conto ");
    s.foreground(colour::LightCyan);
    s.print(plainNumber(op.accountCode));
    s.foreground(colour::LightGrey);
    s.print(" Conto ");
    s.foreground(colour::LightCyan);
    s.printLine(row.shownAccount);
    report.printerLine("N. Conto " + plainNumber(op.accountCode) + " Motivo " + row.account);

    s.foreground(colour::LightGrey);
    s.print("Note => ");
    s.foreground(colour::LightRed);
    s.printLine(op.note);
    report.printerLine("Note => " + op.note);
    s.foreground(colour::LightGrey);
}

// The long form's pause after an operation; a key pressed meanwhile is
// taken and the listing waits at a key pause.
void longFormWait(Machine& m) {
    for (long counted = 0; counted < LongFormPause; counted += LongFormPauseStep) {
        m.busyPause(LongFormPauseStep);
        if (m.pollKeyPress()) keyPause(m);
    }
}

}  // namespace

void listMonth(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, "                      STAMPA E VISUALIZZA DATI MENSILI                        ", ListingHelp);
    if (!guardMonthInMemory(ledger, "Non hai caricato il file mensile")) return;

    const float startDay = askDay(m, "Giorno part  => ", 30);
    s.newline();
    float endDay = askDay(m, "Giorno arriv => ", 31);
    s.foreground(colour::LightGrey);
    if (endDay == 0) endDay = 31;

    LedgerReport report(ledger, place::ListMonthPrinterLine);
    s.newline();
    const bool shortForm = askYesNo(m, "Forma breve (S/N) ? ");
    s.newline();
    report.setPrinting(askYesNo(m, "Stampo (S/N) ? "));

    showOpeningBalance(ledger, report);
    if (shortForm) showShortHeading(ledger, report);

    for (const MonthListingRow& row : monthListingRows(ledger, startDay, endDay)) {
        if (shortForm)
            showShortRow(ledger, report, row);
        else
            showLongBlock(ledger, report, row);
        if (!shortForm) longFormWait(m);
        const bool keyPressed = m.pollKeyPress().has_value();
        if (keyPressed || (shortForm && !report.printing() && row.slot % OperationsPerScreen == 0)) keyPause(m);
    }

    // The print flag is still on: the empty line closes the listing on
    // paper too.
    report.endLine();
    m.busyPause(100);
    keyPause(m);
    report.finish();
}

}  // namespace gestiva::ledger
