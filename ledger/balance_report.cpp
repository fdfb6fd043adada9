// SPDX-License-Identifier: GPL-3.0-or-later
// The balance report: the month's results on four pages (income accounts,
// expense accounts, balances, ratios and growth), on the screen and, when
// asked, on the printer. Screen columns are absolute; on paper the same
// columns are reached by blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "ledger/balance_report_rows.h"
#include "ledger/functions.h"
#include "ledger/ledger_report.h"
#include "ledger/month_guard.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view BalanceHelp[] = {
    "Perche' sia possibile stampare il bilancio, occorre che prima siano state",
    "immesse le operazioni mensili (entrate/uscite durante il mese) e che sia stata",
    "lanciata l'operazione di calcolo. Notare che se salverete su file le operazioni",
    "mensili dopo aver lanciato la fase di calcolo del bilancio, quando caricherete",
    "in seguito il file mensile potrete stampare il bilancio senza ripetere",
    "l'operazione di calcolo, in quanto il file mensile .CCA contiene anche i",
    "risultati del calcolo del bilancio oltre alle singole operazioni mensili.",
};

// The help lines are shown padded with blanks to 79 characters.
constexpr std::size_t HelpWidth = 79;

constexpr std::string_view AmountPicture = "#########,.##";
constexpr std::string_view SharePicture = "###.##";

// The columns of the account pages, the same on the screen and on paper:
// the account's number from column 1, then its name, "L.", the amount,
// "% " and the share.
namespace column {
constexpr int Name = 5;
constexpr int Lira = 26;
constexpr int Amount = 28;
constexpr int PercentSign = 44;
constexpr int Share = 46;
}  // namespace column

// Rows of accounts on one screen page before the key pause.
constexpr int RowsPerScreen = 16;

void showFrame(Machine& m) {
    std::vector<std::string> padded;
    for (std::string_view line : BalanceHelp) {
        std::string text(line);
        if (text.size() < HelpWidth) text.append(HelpWidth - text.size(), ' ');
        padded.push_back(std::move(text));
    }
    const std::vector<std::string_view> help(padded.begin(), padded.end());
    showFunctionFrame(m, "                              STAMPA BILANCIO                                 ", help);
}

// The title line on paper: "B I L A N C I O  " and, for a named month,
// its month and year.
void printTitle(LedgerReport& report, const std::optional<BalanceTitle>& title) {
    report.printerLine("");
    report.printerPiece("B I L A N C I O  ");
    if (!title) {
        report.printerLine("");
        report.printerLine("");
        report.printerLine("");
        return;
    }
    report.printerPiece("del ");
    report.printerPiece(title->monthName);
    report.printerPiece(" ");
    report.printerLine(plainNumber(title->year));
    report.printerLine("");
}

// With the print flag off the screen waits for a key; on paper the pages
// follow each other.
void pageEnd(Ledger& ledger, const LedgerReport& report, int emptyLines) {
    if (report.printing()) return;
    TextScreen& s = ledger.machine.screen();
    for (int i = 0; i < emptyLines; ++i) s.newline();
    ledger.machine.busyPause(100);
    keyPause(ledger.machine);
}

// One page of accounts: a row per account, the separator and the total.
// The columns stand at the same places on the screen and on paper.
void accountPage(Ledger& ledger, LedgerReport& report, std::string_view heading, const BalanceSide& side) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    s.clear();
    s.setBorder(colour::Blue);
    report.printerLine("");
    s.color(colour::Black, colour::BrightWhite);
    report.line(heading);
    s.color(colour::LightGrey, colour::Blue);
    report.endLine();

    for (const BalanceAccountRow& row : side.rows) {
        report.piece(colour::BrightWhite, formatPicture("##", static_cast<float>(row.account)));
        report.tab(column::Name);
        report.piece(colour::LightCyan, row.name);
        report.tab(column::Lira);
        report.piece(colour::LightGrey, "L.");
        report.tab(column::Amount);
        report.piece(colour::Yellow, formatPicture(AmountPicture, row.amount));
        report.tab(column::PercentSign);
        report.piece(colour::LightGrey, "% ");
        report.tab(column::Share);
        report.piece(colour::LightRed, formatPicture(SharePicture, row.sharePct));
        report.endLine();
        s.foreground(colour::LightGrey);
        if (!report.printing() && row.account % RowsPerScreen == 0) keyPause(m);
    }

    s.foreground(colour::LightGrey);
    report.tab(column::Amount);
    report.piece("=============");
    report.tab(column::Share);
    report.line("======");
    report.piece("TOTALE");
    report.tab(column::Amount);
    report.piece(colour::Yellow, formatPicture(AmountPicture, side.total));
    report.tab(column::Share);
    report.line(colour::LightRed, "100.00");
    s.foreground(colour::LightGrey);
    report.endLine();
    pageEnd(ledger, report, 1);
}

// A label in light grey and its value in yellow, one line.
void figure(Ledger& ledger, LedgerReport& report, std::string_view label, std::string_view value) {
    report.piece(colour::LightGrey, label);
    report.line(colour::Yellow, value);
    ledger.machine.screen().foreground(colour::LightGrey);
}

void balancePage(Ledger& ledger, LedgerReport& report, const BalanceReportRows& rows) {
    TextScreen& s = ledger.machine.screen();
    s.clear();
    for (int i = 0; i < 4; ++i) s.newline();
    report.printerLine("");
    figure(ledger, report, "S a l d o in. m.    ", formatPicture(AmountPicture, rows.openingBalance));
    s.newline();
    figure(ledger, report, "Tot E N T R A T E   ", formatPicture(AmountPicture, rows.totalIncome));
    s.newline();
    figure(ledger, report, "Tot U S C I T E     ", formatPicture(AmountPicture, rows.totalExpense));
    s.foreground(colour::LightGrey);
    s.newline();
    s.printLine("                    =============");
    report.printerLine("                   ==============");
    s.newline();
    figure(ledger, report, "T O T A L E         ", formatPicture(AmountPicture, rows.total));
    pageEnd(ledger, report, 5);
}

void ratioPage(Ledger& ledger, LedgerReport& report, const BalanceReportRows& r) {
    TextScreen& s = ledger.machine.screen();
    s.clear();
    s.newline();
    report.printerLine("");
    report.printerLine("");
    struct Ratio {
        std::string_view label;
        std::string_view picture;
    };
    constexpr Ratio ratios[] = {
        {"RAPPORTO % U/E - > ", "#####.##"},       {"RAPPORTO % E/U - > ", "#####.##"},
        {"SALDO  E-U - - - > ", "+#########,.##"}, {"CRESCITA REALE - > ", "+#######.##"},
        {"TASSO % CRESCITA > ", "+#####.##"},      {"CRESCITA - - - - > ", "+######,##"},
    };
    static_assert(std::size(ratios) == std::tuple_size_v<decltype(r.ratios)>);
    for (std::size_t i = 0; i < std::size(ratios); ++i) {
        figure(ledger, report, ratios[i].label, formatPicture(ratios[i].picture, r.ratios[i]));
        s.newline();
    }
}

}  // namespace

void printBalance(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFrame(m);
    if (!guardMonthInMemory(ledger, "Nessun dato in memoria")) return;
    LedgerReport report(ledger, place::PrintBalancePrinterLine);
    s.foreground(colour::LightGrey);
    report.setPrinting(askYesNo(m, "Devo stampare (S/N) ? "));
    const BalanceReportRows rows = balanceReportRows(ledger);
    printTitle(report, rows.title);
    accountPage(ledger, report, "E N T R A T E", rows.income);
    accountPage(ledger, report, "U S C I T E", rows.expense);
    balancePage(ledger, report, rows);
    ratioPage(ledger, report, rows);

    if (!report.printing()) {
        for (int i = 0; i < 4; ++i) s.newline();
        keyPause(m);
    }
    report.finish();
}

}  // namespace gestiva::ledger
