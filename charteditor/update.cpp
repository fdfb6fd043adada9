// SPDX-License-Identifier: GPL-3.0-or-later
// The update: reads "GEN.ASC" and writes "GEN-COP.ASC", offering each old
// limit and name for correction, and new names after the old ones.
// "GEN.ASC" itself is never changed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "charteditor/additions.h"
#include "charteditor/editor_console.h"
#include "charteditor/functions.h"
#include "charteditor/places.h"
#include "common/chart.h"
#include "common/console.h"
#include "common/file_failure.h"
#include "common/item_reader.h"
#include "common/numbers.h"

namespace gestiva::charteditor {

namespace {

// The item that ends the income names of a chart.

// How the copy of one list ended.
struct CopiedList {
    long long held = 0;    // names written to the copy
    bool stopped = false;  // the user typed "STOP"
};

// Shows a limit of the source and returns it, or the typed replacement.
float correctLimit(Machine& machine, int place, std::string_view prompt, float oldValue) {
    return askNumber(machine, place, std::string(prompt) + plainNumber(oldValue) + " >", oldValue);
}

// Offers an old name for correction. Returns the name to write, or nothing
// when the user typed "STOP".
std::optional<std::string> correctName(Machine& machine, long long k, const std::string& oldName) {
    machine.screen().print("Nome (" + formatPicture("##", static_cast<float>(k)) + ") " + oldName + " >");
    std::string typed = typedLine(machine);
    if (isStopWord(typed)) return std::nullopt;
    return typed.empty() ? oldName : typed;
}

// Reads and drops the source's income names up to and including its "U".
void skipRestOfIncomes(Machine& machine, ItemReader& items) {
    bool separator = false;
    while (!separator) {
        fileStep(machine, place::UpdateSkipIncomeNames, ChartFileName,
                 [&] { separator = items.textItem() == ChartSeparator; });
    }
}

CopiedList copyIncomes(Machine& machine, ItemReader& items, ChartWriter& copy, long long limit) {
    CopiedList list;
    for (long long k = 1; k <= limit; ++k) {
        std::string oldName;
        fileStep(machine, place::UpdateReadIncomeName, ChartFileName, [&] { oldName = items.textItem(); });
        if (oldName == ChartSeparator) return list;
        const std::optional<std::string> name = correctName(machine, k, oldName);
        if (!name) {
            list.stopped = true;
            break;
        }
        machine.step(place::UpdateIncomeName, [&] { copy.writeName(*name); });
        ++list.held;
    }
    skipRestOfIncomes(machine, items);
    return list;
}

CopiedList copyExpenses(Machine& machine, ItemReader& items, ChartWriter& copy, long long limit) {
    CopiedList list;
    for (long long k = 1; k <= limit; ++k) {
        if (items.atEnd()) break;
        std::string oldName;
        fileStep(machine, place::UpdateReadExpenseName, ChartFileName, [&] { oldName = items.textItem(); });
        const std::optional<std::string> name = correctName(machine, k, oldName);
        if (!name) {
            list.stopped = true;
            break;
        }
        machine.step(place::UpdateExpenseName, [&] { copy.writeName(*name); });
        ++list.held;
    }
    return list;
}

void showInstructions(Machine& machine) {
    TextScreen& screen = machine.screen();
    screen.newline();
    screen.printLine(std::string(79, '-'));
    screen.printLine(
        "Immetti <STOP> se vuoi terminare l'immissione delle entrate o delle uscite prima"
        "che siano finite quelle presenti sul file che stai modificando ");
    screen.printLine("immetti [RETURN] per immettere il valore gia' presente sul file.");
    screen.printLine(std::string(79, '-'));
    screen.newline();
}

void showClosingReminder(Machine& machine) {
    TextScreen& screen = machine.screen();
    screen.newline();
    screen.printLine(std::string(78, '-'));
    screen.printLine("Ricorda che se vorrai che le tue aggiunte vengano utilizzate dal programma");
    screen.printLine("appena uscito da CONTIGEN dovrai dare un COPY GEN-COP.ASC GEN.ASC .");
    screen.printLine(std::string(78, '-'));
    emptyLines(machine, 2);
}

// One pass of the update, from the title to the closed copy.
void updateOnce(Machine& machine) {
    TextScreen& screen = machine.screen();
    showHeading(machine, "CORREZIONE/AGGIUNTA SUL FILE GEN-MOM.ASC");

    std::string sourceText;
    fileStep(machine, place::UpdateOpenSource, ChartFileName,
             [&] { sourceText = machine.disk().readFile(ChartFileName); });
    ItemReader items(std::move(sourceText));
    std::unique_ptr<ChartWriter> copy;
    // The copy as it is before the update: another CONTIGEN that makes one
    // meanwhile is not overwritten without a word.
    const std::optional<FileIdentity> copyBefore = machine.disk().identity(ChartCopyFileName);
    machine.step(place::UpdateCreateCopy, [&] { copy = std::make_unique<ChartWriter>(machine, ChartCopyFileName); });

    float maxOperations = 0;
    fileStep(machine, place::UpdateReadMaxOperations, ChartFileName, [&] { maxOperations = items.numberItem(); });
    maxOperations = correctLimit(machine, place::UpdateMaxOperations, "Max operazioni per mese ", maxOperations);
    float accountCount = 0;
    fileStep(machine, place::UpdateReadAccountCount, ChartFileName, [&] { accountCount = items.numberItem(); });
    screen.newline();
    accountCount = correctLimit(machine, place::UpdateAccountCount, "Numero max di conti ", accountCount);
    const long long limit = roundWhole(accountCount);

    showInstructions(machine);

    float reserved = 0;
    // The rest of the head and the "E" line carry nothing.
    fileStep(machine, place::UpdateReadReserved, ChartFileName, [&] { reserved = items.numberItem(); });
    fileStep(machine, place::UpdateReadRestOfHead, ChartFileName, [&] { items.textItem(); });
    fileStep(machine, place::UpdateReadIncomeMark, ChartFileName, [&] { items.textItem(); });
    machine.step(place::UpdateHead, [&] { copy->writeHead(ChartLayout::Copy, maxOperations, accountCount, reserved); });

    emptyLines(machine, 2);
    screen.printLine("Nomi spese:");
    screen.newline();
    screen.printLine("ENTRATE:");
    const CopiedList incomes = copyIncomes(machine, items, *copy, limit);
    if (!incomes.stopped) offerAdditions(machine, *copy, ListKind::Incomes, incomes.held, limit);

    screen.newline();
    screen.printLine("USCITE:");
    machine.step(place::UpdateSeparator, [&] { copy->writeSeparator(); });
    const CopiedList expenses = copyExpenses(machine, items, *copy, limit);
    if (!expenses.stopped) offerAdditions(machine, *copy, ListKind::Expenses, expenses.held, limit);

    const std::optional<FileIdentity> copyNow = machine.disk().identity(ChartCopyFileName);
    if (copyNow && copyNow != copyBefore && !askOneKey(machine, ChangedFileQuestion)) return;
    machine.step(place::UpdateClose, [&] { copy->close(); });
    showClosingReminder(machine);
}

}  // namespace

void updateChart(Machine& machine) {
    do {
        updateOnce(machine);
    } while (askOneKey(machine, "Vuoi rifarla (S/N) ? "));
    showOperationEnd(machine);
}

}  // namespace gestiva::charteditor
