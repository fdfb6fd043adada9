// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and month-end balances of a range of months, and their graph:
// one line per month file found (opening balance, month-end balance, income
// less expense), then the month-end balances drawn as a curve on the
// graphics screen, with their moving average when asked.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/month_file.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "ledger/balance_graph.h"
#include "ledger/error_screen.h"
#include "ledger/functions.h"
#include "ledger/places.h"
#include "ledger/year_range.h"
#include "platform/png_writer.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view TitleBar = "                          SALDI FINALI MENSILI                                ";

constexpr std::array<std::string_view, 10> HelpLines = {
    "Questa procedura fornira' per ogni mese all'interno di un intervallo definito",
    "dall'utente il saldo iniziale, il sando finale e la crescita (entrate - uscite).",
    "",
    "Contrariamente alle altre operazioni annuali, questa necessita per essere",
    "eseguita correttamente che ogni file mensile contenga i calcoli per il bilancio",
    "mensile (questo dovra' essere eseguito dopo l'ultima e definitiva stesura delle",
    "operazioni mensili e dopo dovra' essere lanciata l'operazione di salvataggio",
    "del file mensile.",
    "Durante la visualizzazione del grafico, premere un tasto qualsiasi per terminare",
    "la visualizzazione e tornare al menu' precedente.",
};

constexpr const char* AmountPicture = "#########,.##";
constexpr const char* ScreenBalancePicture = "########,.##";
// The moving average takes a month and at most five before it.
constexpr int AverageMonths = 6;

// The balances read so far: B[1..N] as balances[0..N-1], V likewise.
struct MonthEndTable {
    bool withAverages = false;
    int months = 0;  // N
    float startValue = 0;
    float lastMonthEnd = 0;  // kept from month to month when a file has no operation
    std::vector<float> balances;
    std::vector<float> averages;
};

// What one month file gives: its income less expense, its opening balance
// and the running balance of its last operation record, when it has one.
struct MonthEndFigures {
    float netBalance = 0;
    float openingBalance = 0;
    bool hasOperations = false;
    float monthEnd = 0;
};

MonthEndFigures readMonthEndFigures(Ledger& ledger, MonthFileScan& in) {
    MonthEndFigures figures;
    figures.netBalance = in.readResultsSkippingRows(accountRows(ledger))[4];
    figures.openingBalance = in.number();
    in.readOperations(operationSlots(lastSlot(ledger)), OperationFields::All, [&](const OperationView& record) {
        figures.monthEnd = record.balance;
        figures.hasOperations = true;
    });
    return figures;
}

// Mean of the last min(N, 6) balances, added oldest first.
float movingAverage(const MonthEndTable& table) {
    const int n = table.months;
    const int k = std::min(n, AverageMonths);
    float sum = 0;
    for (int i = n - k; i < n; ++i) sum = sum + checkedAt(table.balances, i);
    return static_cast<float>(static_cast<double>(sum) / k);
}

// The reader of one year segment: a line per month file found.
void readMonthEnds(Ledger& ledger, LedgerReport& report, MonthEndTable& table, int year, int firstMonth,
                   int lastMonth) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    const YearScanHooks hooks = segmentHooks(ledger, report, [&](const YearScanMonth& found) {
        s.color(colour::LightCyan, colour::Green);
        report.piece(monthName(found.month));
        report.piece(" ");
        report.piece(fullYearText(year));
        s.foreground(colour::LightGrey);
    });
    MonthEndFigures figures;
    const auto read = [&](const YearScanMonth&, MonthFileScan& scan) {
        figures = MonthEndFigures{};
        figures = readMonthEndFigures(ledger, scan);
    };
    const auto done = [&](const YearScanMonth&) {
        month.results.netBalance = figures.netBalance;
        month.openingBalance = figures.openingBalance;
        if (table.months == 0) table.startValue = figures.openingBalance;
        if (figures.hasOperations) table.lastMonthEnd = figures.monthEnd;

        report.piece(colour::LightBlue, "  S.iniz. ");
        report.piece(colour::LightRed, formatPicture(AmountPicture, month.openingBalance));
        report.piece(colour::LightBlue, "  S.fin. ");
        ++table.months;
        checkedAt(table.balances, table.months - 1) = table.lastMonthEnd;
        if (table.withAverages) checkedAt(table.averages, table.months - 1) = movingAverage(table);
        s.color(colour::Yellow, colour::LightBlue);
        report.screenPiece(colour::Yellow, formatPicture(ScreenBalancePicture, table.lastMonthEnd));
        report.printerPiece(formatPicture(AmountPicture, table.lastMonthEnd));
        s.color(colour::LightGrey, colour::Green);
        report.piece(colour::LightBlue, "  E-U ");
        report.piece(colour::LightRed, formatPicture(AmountPicture, month.results.netBalance));
        report.endLine();
        return true;
    };
    if (scanMonthFiles(m, segmentMonths(year, firstMonth, lastMonth), hooks, read, done) == YearScanEnd::Damaged)
        return;
    if (!report.printing() && firstMonth == 1 && lastMonth == 12) keyPause(m);
}

// A notice that ends the function without a graph.
void noGraph(Machine& m, std::string_view notice) {
    TextScreen& s = m.screen();
    s.newline();
    s.newline();
    s.foreground(colour::LightCyan);
    s.print(notice);
    s.foreground(colour::LightGrey);
    s.newline();
    keyPause(m);
}

// The graph on the graphics screen until a key is pressed; then the
// picture is kept in a file and the screen says where. When the machine
// cannot show graphics, a notice says so and nothing is drawn.
void showGraph(Ledger& ledger, const MonthEndTable& table) {
    Machine& m = ledger.machine;
    const std::span<const float> balances(table.balances.data(), static_cast<std::size_t>(table.months));
    std::span<const float> averages;
    if (table.withAverages) averages = std::span<const float>(table.averages.data(), balances.size());
    const GraphValues values = scaleGraphValues(table.startValue, balances, averages);

    // Any failure to show graphics passes with a notice instead of the
    // error screen.
    if (!quietStep(ledger, place::MonthEndGraphics, anyFailure, [&] { m.enterGraphics(); })) {
        TextScreen& s = m.screen();
        s.newline();
        s.foreground(colour::LightCyan);
        s.printLine("Questo sistema non dispone di una scheda video VGA !!!");
        s.foreground(colour::LightGrey);
        s.newline();
        keyPause(m);
        return;
    }
    drawBalanceGraph(m.graphics(), values);
    m.presentGraphics();
    (void)m.waitKeyPress();
    m.leaveGraphics();

    TextScreen& s = m.screen();
    s.color(colour::LightGrey, colour::Blue);
    s.clear();
    std::string saved;
    m.step(place::MonthEndPicture, [&] { saved = savePicture(m.disk(), m.graphics(), GraphPictureName); });
    s.newline();
    s.print("Il grafico e' salvato nel file ");
    s.foreground(colour::BrightWhite);
    s.print(saved);
    s.foreground(colour::LightGrey);
    s.newline();
    s.newline();
    keyPause(m);
}

}  // namespace

void showMonthEndBalances(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, TitleBar, HelpLines);

    const std::optional<YearRange> range = askYearRange(ledger);
    if (!range) return;

    s.foreground(colour::LightGrey);
    s.print("Vuoi che calcoli anche la media con i valori di 5 anni prima (S/N) ? ");
    const MenuChoice answer = readMenuChoice(m);

    MonthEndTable table;
    table.withAverages = answer.ch != 'N' && answer.ch != 'n';
    const int rangeMonths = monthsInRange(*range);
    m.checkTableSize(static_cast<double>(rangeMonths), 2 * sizeof(float));
    table.balances.assign(static_cast<std::size_t>(rangeMonths), 0.0f);
    if (table.withAverages) table.averages.assign(static_cast<std::size_t>(rangeMonths), 0.0f);

    LedgerReport report(ledger, place::MonthEndBalances, range->printing);
    s.color(colour::BrightWhite, colour::Green);
    report.piece("SALDI MENSILI");
    report.endLine();
    walkYearRange(*range, [&](int year, int firstMonth, int lastMonth) {
        readMonthEnds(ledger, report, table, year, firstMonth, lastMonth);
    });
    report.finish();
    keyPause(m);

    if (table.months == 1)
        noGraph(m, "Non ha senso fare un grafico con un solo valore !!");
    else if (table.months > MaxGraphMonths)
        noGraph(m, "A causa del numero eccessivo di mesi inseriti non posso disegnare il grafico !!");
    else if (table.months > 1)
        showGraph(ledger, table);

    s.color(colour::LightGrey, colour::Blue);
    s.clear();
}

}  // namespace gestiva::ledger
