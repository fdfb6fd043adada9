// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting single operations of the month in memory: every field of
// each operation of a range of slots is shown with its current value and
// may be typed anew; the month's last operation may be removed. Running
// balances are not worked out again here: the balance calculation offered
// at the end does that.

#include <string>
#include <string_view>

#include "common/account_list.h"
#include "common/console.h"
#include "common/numbers.h"
#include "ledger/answer.h"
#include "ledger/finished_question.h"
#include "ledger/functions.h"
#include "ledger/month_guard.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view CorrectionHelp[] = {
    "Questa operazione consente di modificare una singola operazione mensile dopo",
    "che questa e' stata inserita. Sara' cosi' possibile fare delle correzioni",
    "su dati immessi. Sara' possibile correggere qualsiasi campo: data, conto,",
    "importo o note.",
    "Ricorda che anche se cambierai l'importo cio' non rappresentera' alcun problema",
    "in quanto i saldi sono ricalcolati automaticamente durante il calcolo del",
    "bilancio mensile.",
    "La rimanenza iniziale invece la potrai modificare all'inizio della procedura di",
    "calcolo del bilancio.",
};

// The highest day a corrected date may have.
constexpr float LastDayOfMonth = 31;

// A question whose answer moves to the next row: the prompt in light
// grey, the typed text in bright white.
std::string askLine(Machine& m, std::string_view prompt) {
    m.screen().foreground(colour::LightGrey);
    m.screen().print(prompt);
    return readAnswer(m);
}

// A field of the operation: the label and the current value, then the
// new value typed on the same row in black on light grey. The empty text
// keeps the current value.
std::string askField(Machine& m, std::string_view label, std::string_view current, std::string_view arrow) {
    TextScreen& s = m.screen();
    s.color(colour::LightGrey, colour::Blue);
    s.print(label);
    s.foreground(colour::BrightWhite);
    s.print(current);
    return askOperationField(m, arrow);
}

// Slot n is the month's last operation when no operation follows it.
bool isLastOperation(Ledger& ledger, int n) { return n >= lastSlot(ledger) || slot(ledger, n + 1).date == 0; }

// The range of slots to correct; false when the user left it.
bool askRange(Ledger& ledger, int& first, int& last) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    const float highest = ledger.chart.maxOperations;
    s.newline();
    const std::string firstText = askLine(m, "Prima operazione  => ");
    const float firstValue = numberValue(firstText);
    if (firstText.empty() || firstValue < 0 || firstValue > highest) return false;
    s.newline();
    float lastValue = numberValue(askLine(m, "Ultima operazione => "));
    if (lastValue < 0 || lastValue > highest || lastValue < firstValue) return false;
    if (lastValue == 0) lastValue = firstValue;
    first = static_cast<int>(roundWhole(firstValue));
    last = static_cast<int>(roundWhole(lastValue));
    return true;
}

enum class DateAnswer { Kept, Removed };

DateAnswer correctDate(Ledger& ledger, int n) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    Operation& op = slot(ledger, n);
    for (;;) {
        const std::string text = askField(m, "Data ", plainNumber(op.date), " >> NUOVA DATA ");
        if (!text.empty()) {
            op.date = numberValue(text);
        } else if (isLastOperation(ledger, n)) {
            const std::string answer = askLine(m, "Devo rimuovere l'intera registrazione (S/N) ?");
            if (answer == "S" || answer == "s") {
                // A date of 0 ends the month here.
                op.date = 0;
                return DateAnswer::Removed;
            }
        }
        if (op.date >= 0 && op.date <= LastDayOfMonth) return DateAnswer::Kept;
        s.cursorUp();
    }
}

void correctCode(Ledger& ledger, int n) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    Operation& op = slot(ledger, n);
    for (;;) {
        const std::string text = askField(m, "Codice operaz. ", plainNumber(op.accountCode), " >> Nuovo codice ");
        if (text == "?") {
            showAccountList(m, ledger.chart);
            continue;
        }
        if (!text.empty()) op.accountCode = numberValue(text);
        if (op.accountCode >= 1 && op.accountCode <= ledger.chart.accountCount) return;
        s.cursorUp();
    }
}

// One operation, field by field. Returns false when it was removed.
bool correctOperation(Ledger& ledger, int n) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    ledger.month.unsaved = true;
    s.foreground(colour::LightGrey);
    s.printLine(std::string(78, '-'));
    s.print("Operazione n. ");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(n));

    if (correctDate(ledger, n) == DateAnswer::Removed) return false;
    correctCode(ledger, n);
    Operation& op = slot(ledger, n);
    const std::string note = askField(m, "Note operaz. ", op.note, " >> Nuove note ");
    if (!note.empty()) op.note = note;
    // The amount is taken as typed: neither zero nor its sign is refused.
    const std::string amount = askField(m, "Importo ", plainNumber(op.amount), " >> Nuovo importo ");
    if (!amount.empty()) op.amount = numberValue(amount);

    s.foreground(colour::LightGrey);
    s.print("S a l d o ");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(op.balance));
    s.foreground(colour::LightGrey);
    s.newline();
    s.newline();
    m.busyPause(100);
    keyPause(m);
    return true;
}

}  // namespace

void correctOperations(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, "            IMMISSIONE/CORREZIONE DI UNA SINGOLA OPERAZIONE                   ",
                      CorrectionHelp);
    if (!guardMonthInMemory(ledger, "Non hai nulla in memoria")) return;

    do {
        int first = 0;
        int last = 0;
        if (!askRange(ledger, first, last)) return;
        s.newline();
        s.newline();
        for (int n = first; n <= last; ++n) {
            if (!correctOperation(ledger, n)) continue;
            // The month's last operation ends the correction at once.
            if (isLastOperation(ledger, n)) return;
        }
        s.newline();
    } while (!askFinished(m, 1));

    s.newline();
    s.foreground(colour::LightGrey);
    if (askYesNo(m, "Devo salvare i dati nel file mensile (S/N) ? ")) saveMonthFile(ledger);
    s.newline();
    s.foreground(colour::LightGrey);
    if (askYesNo(m, "Devo fare i calcoli (S/N) ? ")) calculateBalance(ledger);
}

}  // namespace gestiva::ledger
