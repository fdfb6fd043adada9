// SPDX-License-Identifier: GPL-3.0-or-later
// The month's operations of one account, or account by account of every
// account of the income or the expense list, each closed by the account's
// month total as the last balance calculation (or the loaded month file)
// left it.

#include <string>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "ledger/account_name.h"
#include "ledger/finished_question.h"
#include "ledger/functions.h"
#include "ledger/ledger_report.h"
#include "ledger/month_guard.h"
#include "ledger/month_listing_rows.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view ByAccountHelp[] = {
    "Stampa di tutte le operazioni mensili (del mese in memoria) che fanno riferimento",
    "ad un certo conto.",
    "Quando chiede il numero di conto, dai [ENTER] se vuoi non vuoi che l'operazione",
    "sia svolta su un conto in particolare ma su tutti i conti (tutti i conti delle",
    "entrate o tutti quelli delle uscite, a scelta uno dei due).",
    "Immetti: [SPACE] per fermare momentaneamente la visualizzazione",
    "         [Q]     per terminare l'operazione.",
};

constexpr std::size_t NoteLength = 18;

// The account number typed, 0 for every account; asked again on the same
// row while it lies outside 0 .. accountCount.
float askAccount(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    for (;;) {
        s.foreground(colour::LightGrey);
        s.print("N. ([ENTER] per tutti) => ");
        s.foreground(colour::BrightWhite);
        const float account = numberValue(readTypedLine(m, false));
        if (account >= 0 && account <= ledger.chart.accountCount) return account;
        s.cursorUp();
    }
}

enum class List { None, Income, Expense };

// "E" (income) or "U" (expense), either case; the empty text is None.
List askList(Machine& m) {
    TextScreen& s = m.screen();
    for (;;) {
        s.foreground(colour::LightGrey);
        s.print("E o U => ");
        s.foreground(colour::BrightWhite);
        const std::string text = readTypedLine(m, false);
        if (text.empty()) return List::None;
        if (text == "E" || text == "e") return List::Income;
        if (text == "U" || text == "u") return List::Expense;
        s.cursorUp();
    }
}

void showRow(Ledger& ledger, LedgerReport& report, const AccountListingRow& row, bool expense) {
    TextScreen& s = ledger.machine.screen();
    const Operation& op = *row.operation;
    report.piece(colour::LightGrey, "Op. ");
    report.piece(colour::BrightWhite, formatPicture("##", static_cast<float>(row.slot)) + "  ");
    report.piece(colour::Yellow, formatPicture("#########,.##", row.amount));
    report.piece(colour::LightGrey, "  Dat ");
    report.piece(colour::LightCyan, formatPicture("##", op.date));
    s.print(expense ? " " : "  ");
    report.printerPiece(" ");
    report.piece(colour::LightMagenta, op.note.substr(0, NoteLength));
    report.endLine();
    s.foreground(colour::LightGrey);
}

// Lists account k: heading, rows and total. False when the user stopped
// the listing with "Q".
bool listAccount(Ledger& ledger, LedgerReport& report, float k, bool expense) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    const long long account = roundWhole(k);
    const std::string& name = accountName(ledger, account, expense);

    s.newline();
    report.printerLine("");
    s.color(colour::LightMagenta, colour::Red);
    report.piece(name);
    s.color(colour::LightGrey, colour::Blue);
    report.piece(" (");
    report.piece(colour::BrightWhite, plainNumber(k));
    report.line(colour::LightGrey, ")");

    // The keyboard is looked at after every operation of the month, listed
    // or not.
    const AccountListing listing = accountListing(ledger, k, expense);
    auto row = listing.rows.begin();
    for (int n = 0; n < listing.slots; ++n) {
        if (row != listing.rows.end() && row->slot == n) showRow(ledger, report, *row++, expense);
        if (const auto key = m.pollKey()) {
            if (key->isChar(' ')) keyPause(m);
            if (key->isChar('Q') || key->isChar('q')) return false;
        }
    }

    s.foreground(colour::LightGrey);
    report.line("        =============");
    report.piece(">TOT => ");
    report.line(colour::Yellow, formatPicture("#########,.##", listing.total));
    s.foreground(colour::LightGrey);
    return true;
}

// The listing of one choice of account and list.
void listChoice(Ledger& ledger, LedgerReport& report, float account, bool expense) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    s.newline();
    s.foreground(colour::LightGrey);
    report.printerLine("");
    report.printerLine("");
    s.foreground(colour::BrightWhite);
    s.printLine(expense ? "USCITE:" : "ENTRATE:");
    report.printerLine(expense ? "USCITE  :" : "ENTRATE :");
    s.newline();
    report.printerLine("");
    s.foreground(colour::LightGrey);

    if (account != 0) {
        listAccount(ledger, report, account, expense);
        return;
    }
    for (int k = 1; static_cast<float>(k) <= ledger.chart.accountCount; ++k) {
        if (accountName(ledger, k, expense).empty()) continue;
        if (!listAccount(ledger, report, static_cast<float>(k), expense)) return;
        report.endLine();
        m.busyPause(100);
        keyPause(m);
    }
}

}  // namespace

void listMonthByAccount(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, "              STAMPA ENTRATE/USCITE RIFERITE A CERTO CONTO                    ",
                      ByAccountHelp);
    if (!guardMonthInMemory(ledger, "Non hai nulla in memoria")) return;

    LedgerReport report(ledger, place::ListMonthByAccountPrinterLine);
    s.foreground(colour::LightGrey);
    report.setPrinting(askYesNo(m, "Stampo (S/N) ? "));
    s.newline();
    do {
        const float account = askAccount(ledger);
        s.newline();
        const List list = askList(m);
        if (list == List::None) break;
        listChoice(ledger, report, account, list == List::Expense);
        s.newline();
    } while (!askFinished(m, 3));
    report.finish();
}

}  // namespace gestiva::ledger
