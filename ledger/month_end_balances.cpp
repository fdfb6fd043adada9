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

#include "common/file_failure.h"
#include "common/console.h"
#include "common/month_file.h"
#include "common/month_names.h"
#include "common/numbers.h"
#include "ledger/balance_graph.h"
#include "ledger/error_screen.h"
#include "ledger/functions.h"
#include "ledger/month_end_table.h"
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

// The month's heading on the screen and paper.
void layOutMonthHeading(Ledger& ledger, LedgerReport& report, int month, int year) {
    TextScreen& s = ledger.machine.screen();
    s.color(colour::LightCyan, colour::Green);
    report.piece(monthName(month));
    report.piece(" ");
    report.piece(fullYearText(year));
    s.foreground(colour::LightGrey);
}

// The rest of the month's line: the month-end balance is a character
// wider on paper.
void layOutMonthEndRow(Ledger& ledger, LedgerReport& report, const MonthEndRow& row) {
    TextScreen& s = ledger.machine.screen();
    report.piece(colour::LightBlue, "  S.iniz. ");
    report.piece(colour::LightRed, formatPicture(AmountPicture, row.openingBalance));
    report.piece(colour::LightBlue, "  S.fin. ");
    s.color(colour::Yellow, colour::LightBlue);
    report.screenPiece(colour::Yellow, formatPicture(ScreenBalancePicture, row.monthEnd));
    report.printerPiece(formatPicture(AmountPicture, row.monthEnd));
    s.color(colour::LightGrey, colour::Green);
    report.piece(colour::LightBlue, "  E-U ");
    report.piece(colour::LightRed, formatPicture(AmountPicture, row.netBalance));
    report.endLine();
}

// The reader of one year segment: a line per month file found. The month
// in memory keeps the last month's opening balance and income less expense.
void readMonthEnds(Ledger& ledger, LedgerReport& report, MonthEndTable& table, int year, int firstMonth,
                   int lastMonth) {
    const YearScanHooks hooks = segmentHooks(
        ledger, report, [&](const YearScanMonth& found) { layOutMonthHeading(ledger, report, found.month, year); });
    MonthEndFigures figures;
    const auto read = [&](const YearScanMonth&, MonthFileScan& scan) { figures = readMonthEndFigures(ledger, scan); };
    const auto done = [&](const YearScanMonth&) {
        ledger.month.results.netBalance = figures.netBalance;
        ledger.month.openingBalance = figures.openingBalance;
        layOutMonthEndRow(ledger, report, table.add(figures));
        return true;
    };
    if (scanMonthFiles(ledger.machine, segmentMonths(year, firstMonth, lastMonth), hooks, read, done) ==
        YearScanEnd::Damaged)
        return;
    if (!report.printing() && firstMonth == 1 && lastMonth == 12) keyPause(ledger.machine);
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
    const GraphValues values = scaleGraphValues(table.startValue(), table.balances(), table.averages());

    // Any failure to show graphics passes with a notice instead of the
    // error screen.
    if (!m.quietStep(place::MonthEndGraphics, anyFailure, [&] { m.enterGraphics(); })) {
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
    m.step(place::MonthEndPicture, [&] {
        saved = onFile(GraphPictureName, [&] { return savePicture(m.disk(), m.graphics(), GraphPictureName); });
    });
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

    const int rangeMonths = monthsInRange(*range);
    m.checkTableSize(static_cast<double>(rangeMonths), 2 * sizeof(float));
    MonthEndTable table(rangeMonths, answer.ch != 'N' && answer.ch != 'n');

    LedgerReport report(ledger, place::MonthEndBalances, range->printing);
    s.color(colour::BrightWhite, colour::Green);
    report.piece("SALDI MENSILI");
    report.endLine();
    walkYearRange(*range, [&](int year, int firstMonth, int lastMonth) {
        readMonthEnds(ledger, report, table, year, firstMonth, lastMonth);
    });
    report.finish();
    keyPause(m);

    if (table.months() == 1)
        noGraph(m, "Non ha senso fare un grafico con un solo valore !!");
    else if (table.months() > MaxGraphMonths)
        noGraph(m, "A causa del numero eccessivo di mesi inseriti non posso disegnare il grafico !!");
    else if (table.months() > 1)
        showGraph(ledger, table);

    s.color(colour::LightGrey, colour::Blue);
    s.clear();
}

}  // namespace gestiva::ledger
