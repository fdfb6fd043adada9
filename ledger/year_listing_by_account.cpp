// SPDX-License-Identifier: GPL-3.0-or-later
// The operations of one account (or of every account of one list) over the
// twelve month files of a year, with a total per month and for the year.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/month_file_scan.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "common/typed_year.h"
#include "ledger/account_name.h"
#include "ledger/answer.h"
#include "ledger/finished_question.h"
#include "ledger/functions.h"
#include "ledger/places.h"
#include "ledger/year_listing_rows.h"
#include "ledger/year_range.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view TitleBar = "        STAMPA ENTRATE/USCITE RIFERITE A CERTO CONTO DURANTE UN ANNO          ";

constexpr std::array<std::string_view, 13> HelpLines = {
    "Simile all'analoga funzione mensile, solo che questa lavora su un intero anno.",
    "Anche questa quindi andra' a ricercare tutti i files mensili .CCA ralativi",
    "all'anno su cui lavoriamo. E' per questo motivo che sara' completamente",
    "inutile caricare un qualsiasi file mensile in memoria  prima di lanciare",
    "l'operazione.",
    "Notare che questa funzione e' calcolata correttamente anche se i files mensili",
    ".CCA non contengono i risultati del calcolo (funzione di CALCOLO del BILANCIO",
    "MENSILE.",
    "Quando chiede il numero di conto, dai [ENTER] se vuoi non vuoi che l'operazione",
    "sia svolta su un conto in particolare ma su tutti i conti (delle entrate o",
    "delle uscite.",
    "Immetti: [SPACE] per fermare momentaneamente la visualizzazione",
    "         [Q]     per terminare l'operazione.",
};

constexpr const char* AmountPicture = "#########,.##";
constexpr const char* SmallPicture = "##";
// How many times the keyboard is looked at after a month total.
constexpr int KeyLooks = 40;

// The questions of one listing; nothing when an answer sends the user back
// to the menu.
struct ListingChoice {
    std::string yearText;   // as typed: it names the month files
    std::string shownYear;  // the full year of the month headings
    bool everyAccount = true;
    int account = 0;
    bool income = true;
};

std::optional<ListingChoice> askListing(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    ListingChoice choice;

    s.newline();
    s.foreground(colour::LightGrey);
    s.print("Anno (3 cifre) => ");
    choice.yearText = readAnswer(m);
    if (const std::optional<std::string> digits = threeDigitsOfWholeYear(choice.yearText)) choice.yearText = *digits;
    const float year = numberValue(choice.yearText);
    if (year < 0 || year > 999) return std::nullopt;
    choice.shownYear = fullYearText(static_cast<int>(roundWhole(year)));

    s.newline();
    s.print("N. conto ([ENTER] per tutti) => ");
    const std::string account = readAnswer(m);
    if (!account.empty()) {
        const float value = numberValue(account);
        if (value < 0 || value > ledger.chart.accountCount) return std::nullopt;
        // 0 asks for every account. A value between 0 and one half names
        // account 0, which has no name; it is listed like any other.
        choice.account = static_cast<int>(roundWhole(value));
        choice.everyAccount = value == 0;
    }

    s.newline();
    s.print("E o U => ");
    const std::string list = readAnswer(m);
    if (list == "E" || list == "e")
        choice.income = true;
    else if (list == "U" || list == "u")
        choice.income = false;
    else
        return std::nullopt;
    return choice;
}

enum class Listing { Ended, Stopped, Damaged };

// After a month total: the keyboard looked at without waiting; a blank
// pauses, "Q" stops the whole listing.
bool quitAsked(Machine& m) {
    for (int look = 0; look < KeyLooks; ++look) {
        const std::optional<Key> key = m.pollKey();
        if (!key) continue;
        if (key->isChar(' ')) keyPause(m);
        if (key->isChar('Q') || key->isChar('q')) return true;
    }
    return false;
}

// The records of account k, into `listed` (emptied first; its storage is
// kept from month to month).
void readAccountRecords(Ledger& ledger, MonthFileScan& in, int k, bool income, std::vector<ListedRecord>& listed) {
    listed.clear();
    in.skipHead(accountRows(ledger));
    int index = 0;
    in.readOperations(operationSlots(lastSlot(ledger)), OperationFields::All,
                      [&](const OperationView& record) { listRecordOf(listed, record, index++, k, income); });
}

void layOutRecord(LedgerReport& report, const ListedRecord& listed) {
    report.piece(colour::LightGrey, "Op. ");
    report.piece(colour::BrightWhite, formatPicture(SmallPicture, static_cast<float>(listed.index)));
    report.piece("  ");
    report.piece(colour::Yellow, formatPicture(AmountPicture, listed.amount));
    report.piece(colour::LightGrey, "  Dat ");
    report.piece(colour::LightCyan, formatPicture(SmallPicture, listed.date));
    report.screenPiece(colour::LightCyan, "  ");
    report.printerPiece(" ");
    report.piece(colour::LightMagenta, listed.noteText());
    report.endLine();
}

// A month's rows and, when it shows one, its total.
void layOutMonth(LedgerReport& report, std::span<const ListedRecord> rows, const ListedMonth& month) {
    for (const ListedRecord& listed : rows) layOutRecord(report, listed);
    if (!month.showsTotal) return;
    report.piece(colour::LightGrey, "        =============");
    report.endLine();
    report.piece(">TOT => ");
    report.piece(colour::Yellow, formatPicture(AmountPicture, month.total));
    report.endLine();
}

void minusLine(LedgerReport& report) {
    report.piece(std::string(79, '-'));
    report.endLine();
}

// Lists account k over the twelve months of the year. Stopped: "Q" was
// pressed after a month total; Damaged: an empty month file ended it.
Listing listAccount(Ledger& ledger, LedgerReport& report, const ListingChoice& choice, int k) {
    Machine& m = ledger.machine;
    for (int i = 0; i < 4; ++i) report.endLine();
    report.piece(colour::LightGrey, "Conto ");
    report.piece(colour::BrightWhite, plainNumber(k));
    report.piece(colour::LightGrey, " (");
    report.piece(colour::LightCyan, accountName(ledger, k, !choice.income));
    report.piece(colour::LightGrey, ")");
    report.endLine();
    minusLine(report);
    minusLine(report);
    report.endLine();

    float yearTotal = 0;
    std::vector<ListedRecord> records;
    slot(ledger, 0).date = 0;
    ledger.month.fileName.clear();
    const YearScanHooks hooks = segmentHooks(ledger, report, [&](const YearScanMonth& month) {
        m.screen().foreground(colour::LightGrey);
        report.endLine();
        report.piece(colour::LightCyan, std::string(monthName(month.month)) + " " + choice.shownYear);
        report.endLine();
        m.screen().foreground(colour::LightGrey);
        minusLine(report);
    });
    const auto read = [&](const YearScanMonth&, MonthFileScan& scan) {
        readAccountRecords(ledger, scan, k, choice.income, records);
    };
    const auto done = [&](const YearScanMonth&) {
        const ListedMonth month = listedMonth(records);
        yearTotal = addToYearTotal(yearTotal, month);
        layOutMonth(report, records, month);
        if (month.showsTotal && quitAsked(m)) return false;
        report.endLine();
        return true;
    };
    const YearScanEnd end = scanMonthFiles(m, monthsOfYear(choice.yearText), hooks, read, done);
    if (end == YearScanEnd::Damaged) return Listing::Damaged;
    if (end == YearScanEnd::Stopped) return Listing::Stopped;
    m.screen().foreground(colour::LightGrey);
    report.endLine();
    report.piece("TOTALE ANNUALE ==> ");
    report.piece(colour::Yellow, formatPicture(AmountPicture, yearTotal));
    report.endLine();
    busyPause(m, 100);
    return Listing::Ended;
}

// Lists the chosen account, or every account of the list up to the first
// one without a name. False when a damaged month file ended the listing.
bool runListing(Ledger& ledger, LedgerReport& report, const ListingChoice& choice) {
    if (!choice.everyAccount) return listAccount(ledger, report, choice, choice.account) != Listing::Damaged;
    const long long accounts = ledger.chart.accounts();
    for (long long k = 1; k <= accounts && !accountName(ledger, k, !choice.income).empty(); ++k) {
        const Listing listing = listAccount(ledger, report, choice, static_cast<int>(k));
        if (listing == Listing::Damaged) return false;
        if (listing == Listing::Stopped) break;
    }
    return true;
}

}  // namespace

void listYearByAccount(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, TitleBar, HelpLines);
    s.foreground(colour::LightGrey);
    LedgerReport report(ledger, place::ListYearByAccount, askYesNo(m, "Stampo (S/N) ? "));

    for (;;) {
        const std::optional<ListingChoice> choice = askListing(ledger);
        if (!choice || !runListing(ledger, report, *choice)) break;
        // Finished: back to the menu; not finished: another listing with
        // the same print flag.
        s.newline();
        s.newline();
        if (askFinished(m, 3)) break;
    }
    report.finish();
}

}  // namespace gestiva::ledger
