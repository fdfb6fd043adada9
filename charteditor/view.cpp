// SPDX-License-Identifier: GPL-3.0-or-later
// The view: shows a chart file ("GEN.ASC", "GEN-COP.ASC" or one the user
// names), sixteen names at a time, and copies the listing to the printer
// when the user asks.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charteditor/editor_console.h"
#include "charteditor/functions.h"
#include "charteditor/places.h"
#include "charteditor/view_rows.h"
#include "common/chart.h"
#include "common/console.h"
#include "common/file_failure.h"
#include "common/numbers.h"
#include "common/report.h"

namespace gestiva::charteditor {

namespace {

constexpr std::size_t LongestFileName = 12;  // "NNNNNNNN.EEE"

// The listing's one layout: every row on the screen and, when printing,
// on paper, at the same columns on both: a numbered name has its number
// from column 1 and its name from the next print zone.
class Listing {
public:
    Listing(Machine& machine, bool printing)
        : machine_(machine), output_(machine, place::ViewPrintLine, place::ViewEndPrint) {
        output_.setPrinting(printing);
    }

    void rows(const std::vector<ViewRow>& rows) {
        for (const ViewRow& row : rows) {
            switch (row.kind) {
                case ViewRowKind::Text: line(row.text); break;
                case ViewRowKind::Name:
                    output_.piece(row.number);
                    output_.tab(nextPrintZoneColumn(row.number.size()));
                    line(row.text);
                    break;
                case ViewRowKind::KeyWait: keyWait(machine_); break;
            }
        }
    }

    void finish() { output_.finish(); }

private:
    void line(std::string_view text) { output_.line(text); }

    Machine& machine_;
    ReportOutput output_;
};

// Asks which file to show until the answer is a usable name; nothing when
// the user leaves.
std::optional<std::string> chooseFile(Machine& machine) {
    TextScreen& screen = machine.screen();
    for (;;) {
        screen.newline();
        screen.print("SCEGLI: 1- file GEN.ASC   2- file GEN-COP.ASC   3- altro   4-esci >>-");
        const float choice = keyValue(machine.waitKey());
        if (choice > 4) {
            // Asked again on the same row.
            screen.print(std::string(1, static_cast<char>(ch::CursorUp)));
            continue;
        }
        if (choice == 4) return std::nullopt;
        std::string name;
        if (choice == 1) {
            name = "GEN.ASC";
        } else if (choice == 2) {
            name = "GEN-COP.ASC";
        } else if (choice == 3) {
            screen.newline();
            screen.print("Nome file ");
            screen.print("? ");
            name = typedLine(machine);
            screen.newline();
        }
        if (!name.empty() && name.size() <= LongestFileName) return name;
        screen.clear();
    }
}

void showMissingFile(Machine& machine) {
    showRefusal(machine, "Errore: il file da te immesso non e' sul dischetto ...");
    machine.screen().clear();
}

// Reads one item of the chart `name` as the step `place`, so that F1 on
// the error screen reads it again; a failure names the file.
template <class T, class Read>
T readItem(Machine& machine, int place, const std::string& name, Read&& read) {
    T item{};
    fileStep(machine, place, name, [&] { item = read(); });
    return item;
}

// A list of names, each shown (and printed) as soon as it is read; `next`
// gives nothing after the last one.
template <class Next>
void listNames(Machine& machine, Listing& listing, int place, const std::string& file, Next&& next) {
    long long k = 0;
    while (const auto name = readItem<std::optional<std::string>>(machine, place, file, next))
        listing.rows(nameRows(++k, *name));
}

// The chart listed as it is read: a chart that runs out of data shows the
// error screen after the lines read so far, which are on paper too.
void showChart(Machine& machine, ChartReader& chart, const std::string& file, bool printing) {
    Listing listing(machine, printing);
    const float maxOperations =
        readItem<float>(machine, place::ViewReadMaxOperations, file, [&] { return chart.readMaxOperations(); });
    listing.rows(maxOperationsRows(maxOperations));
    const float accountCount =
        readItem<float>(machine, place::ViewReadAccountCount, file, [&] { return chart.readAccountCount(); });
    listing.rows(accountCountRows(accountCount));
    fileStep(machine, place::ViewReadReserved, file, [&] { (void)chart.readReserved(); });
    fileStep(machine, place::ViewReadRestOfHead, file, [&] { chart.skipRestOfHead(); });
    listing.rows(incomeHeadingRows());
    listNames(machine, listing, place::ViewReadIncomeName, file, [&] { return chart.nextIncomeName(); });
    listing.rows(incomeEndRows());
    listNames(machine, listing, place::ViewReadExpenseName, file, [&] { return chart.nextExpenseName(); });
    listing.rows(expenseEndRows());
    listing.finish();
}

}  // namespace

void viewChart(Machine& machine) {
    TextScreen& screen = machine.screen();
    showHeading(machine, "VISUAZIZZA/STAMPA FILE GEN.ASC");
    const bool printing = askOneKey(machine, "Devo stampare (S/N) ? ");

    for (;;) {
        const std::optional<std::string> name = chooseFile(machine);
        if (!name) {
            screen.newline();
            screen.printLine("Fine operazione.");
            screen.newline();
            return;
        }
        std::string bytes;
        // A file the user named that is not there: asked again.
        const bool found = machine.quietStep(
            place::ViewOpenChart, [](int number) { return number == err::FileNotFound; },
            [&] { bytes = onFile(*name, [&] { return machine.disk().readFile(*name); }); });
        if (!found) {
            showMissingFile(machine);
            continue;
        }
        emptyLines(machine, 2);
        ChartReader chart(std::move(bytes));
        showChart(machine, chart, *name, printing);
        break;
    }
    emptyLines(machine, 2);
    screen.printLine("Fine operazione (PREMI UN TASTO)");
    screen.newline();
    machine.waitKeyPress();
}

}  // namespace gestiva::charteditor
