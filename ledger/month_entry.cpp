// SPDX-License-Identifier: GPL-3.0-or-later
// Entering the month's operations from the keyboard: a new month, or more
// operations after those already in memory.

#include <string>
#include <string_view>
#include <utility>

#include "common/account_list.h"
#include "common/console.h"
#include "common/numbers.h"
#include "ledger/answer.h"
#include "ledger/functions.h"
#include "ledger/month_guard.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

void askClosingQuestions(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    s.foreground(colour::LightGrey);
    if (askYesNo(ledger.machine, "Devo salvare i dati nel file m.(S/N)? ")) saveMonthFile(ledger);
    s.newline();
    s.foreground(colour::LightGrey);
    if (askYesNo(ledger.machine, "Devo fare i calcoli (S/N) ? ")) calculateBalance(ledger);
    s.foreground(colour::LightGrey);
}

// A field whose typed number may not fit a single-precision value (the
// overflow failure): a step of its own, so that F1 on the error screen asks
// that same field again. F2 abandons the operation being typed: its slot
// is emptied, so that no half-typed operation (or an older month's values
// in the slot) joins the month.
template <class F>
void fieldStep(Ledger& ledger, int place, Operation& op, F&& f) {
    try {
        ledger.machine.step(place, std::forward<F>(f));
    } catch (const BackToMenu&) {
        op.date = 0;
        throw;
    }
}

// The account code of an operation; "?" shows the account list and asks
// again below it.
float askAccountCode(Ledger& ledger) {
    for (;;) {
        const std::string text = askOperationField(ledger.machine, "Codice oper => ");
        if (text != "?") return numberValue(text);
        showAccountList(ledger.machine, ledger.chart);
    }
}

// Back to the row of the field just typed (character 30 moves the cursor
// one row up), wiped in the body colours, so that the field is asked again
// where it was.
void askAgainOnTheSameRow(TextScreen& s) {
    s.print(std::string(1, '\x1E'));
    const int row = s.cursorRow();
    s.color(colour::LightGrey, colour::Blue);
    s.locate(row, 1);
    s.print(std::string(static_cast<std::size_t>(s.columns()), ' '));
    s.locate(row, 1);
}

// Whether the account the code and the amount's sign pick has a name.
bool accountExists(Ledger& ledger, float code, float amount) {
    const long long k = roundWhole(code);
    const std::string& name = amount < 0 ? ledger.chart.expenseName(k) : ledger.chart.incomeName(k);
    return !name.empty();
}

// What became of the operation being typed.
enum class Typed { Stored, AskAgain, StartAgain, StepBack, MonthEnded };

// Steps 2 to 10 of one operation at slot n.
Typed typeOperation(Ledger& ledger, int n) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    Operation& op = slot(ledger, n);

    s.print("Operazione n. ");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(n));

    std::string dateText;
    float date = 0;
    fieldStep(ledger, place::EntryDate, op, [&] {
        for (;;) {
            dateText = askOperationField(ledger.machine, "Data - - -  => ");
            if (dateText.empty() || dateText == "N" || dateText == "n") return;
            date = numberValue(dateText);
            if (date != 0.0f) return;
            // A date whose number is 0 ("marzo 3", "0") would make the slot
            // an empty one, which ends the month for every later reader:
            // the date is asked again, without a message, on its own row.
            askAgainOnTheSameRow(s);
        }
    });
    if (dateText.empty()) {
        op = Operation{};
        return Typed::MonthEnded;
    }
    if (dateText == "N" || dateText == "n") return Typed::StepBack;
    op.date = date;

    fieldStep(ledger, place::EntryAccountCode, op, [&] { op.accountCode = askAccountCode(ledger); });
    if (op.accountCode < 1.0f || op.accountCode > ledger.chart.accountCount) {
        op.date = 0;
        s.newline();
        return Typed::AskAgain;
    }
    op.note = askOperationField(ledger.machine, "Note operaz => ");
    // An amount that would carry the running balance beyond single
    // precision is refused like a typed number beyond it (failure 6), and
    // F1 asks the amount again.
    fieldStep(ledger, place::EntryAmount, op, [&] {
        op.amount = numberValue(askOperationField(ledger.machine, "Importo - - => "));
        if (op.date != 0.0f) (void)storedValue(month.runningBalance + op.amount);
    });
    if (op.amount == 0.0f) {
        op.date = 0;
        s.newline();
        return Typed::AskAgain;
    }
    if (!accountExists(ledger, op.accountCode, op.amount)) {
        s.color(colour::LightCyan, colour::Blue);
        s.printLine("ERRORE!!: Hai inserito un conto inesistente");
        return Typed::StartAgain;
    }

    s.color(colour::LightGrey, colour::Blue);
    s.print(">S a l d o  => ");
    if (op.date != 0.0f) month.runningBalance = month.runningBalance + op.amount;
    if (month.fileName.empty()) month.fileName.assign(1, ' ');
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(month.runningBalance));
    op.balance = month.runningBalance;
    month.unsaved = true;
    s.foreground(colour::LightGrey);
    m.busyPause(100);
    return Typed::Stored;
}

// Operations from slot `start` up to the last slot, until an empty date.
void runEntryLoop(Ledger& ledger, int start) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    const std::string dashes(78, '-');
    int n = start;
    bool newOperation = true;
    while (n <= lastSlot(ledger)) {
        if (newOperation) {
            s.foreground(colour::LightGrey);
            s.newline();
            s.printLine(dashes);
        }
        const Typed typed = typeOperation(ledger, n);
        newOperation = true;
        switch (typed) {
            case Typed::Stored: ++n; break;
            case Typed::StartAgain: break;
            case Typed::AskAgain: newOperation = false; break;
            case Typed::MonthEnded: askClosingQuestions(ledger); return;
            case Typed::StepBack:
                // Back to the operation before, drawn over the abandoned
                // one. Before the first slot there is nothing to go back
                // to: the same operation is asked again.
                if (n > 0) {
                    --n;
                    Operation& previous = slot(ledger, n);
                    // Only an amount that entered the running balance is
                    // taken off it again.
                    if (previous.date != 0.0f)
                        month.runningBalance = storedValue(month.runningBalance - previous.amount);
                    previous.date = 0;
                }
                s.print(std::string(4, '\x1E'));
                break;
        }
    }
    s.newline();
    m.busyPause(100);
    askClosingQuestions(ledger);
}

}  // namespace

void enterNewMonth(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    static constexpr std::string_view Help[] = {
        "Questa funzione permette di immettere in memoria (per poi salvarli su file",
        ".CCA mensile e stampare il bilancio) le operazioni finanziarie relative ad un",
        "preciso mese. Lanciando questa procedura, tutte le operazioni mensili",
        "eventualmente gia' in memoria saranno cancellate.",
        "Quando vuoi terminare di immettere operazioni mensili, batti [ENTER] alla",
        "richiesta di data.",
        "La data, e le note potranno essere scelte liberamente.",
        "Per quanto riguarda l'importo, questo dovra' essere negativo se si tratta",
        "di una uscita.",
        "Il codice dipendera' da quale conto volete usare per giustificare l'uscita",
        "o l'entrata. Battendo '?' avrete una lista dei nomi dei conti."};
    showFunctionFrame(m, "                            IMMISSIONE DATI MESE                              ", Help);
    if (monthInMemory(ledger)) {
        s.foreground(colour::LightGrey);
        if (!askYesNo(m, "Sei sicuro di voler proseguire (S/N) ? ")) return;
        slot(ledger, 0).date = 0;
        month.fileName.clear();
    }
    s.newline();
    m.step(place::EntryOpeningBalance,
           [&] { month.openingBalance = numberValue(askOperationField(m, "Saldo a inizio mese => ")); });
    month.runningBalance = month.openingBalance;
    month.firstEntrySlot = 0;
    runEntryLoop(ledger, 0);
}

void appendToMonth(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    static constexpr std::string_view Help[] = {
        "Questa funzione permette di inserire nuove operazioni mensili in memoria senza",
        "cancellare le operazioni gia' in memoria. Si tratta in definitiva",
        "dell'implementazione della funzione di 'append'."};
    showFunctionFrame(m, "                          AGGIUNTA DATI FILE MENSILE                          ", Help);
    if (!guardMonthInMemory(ledger, "Nessun dato in meoria")) return;
    const int n = operationCount(ledger);
    if (n > lastSlot(ledger)) {
        s.foreground(colour::LightCyan);
        s.print("Non ho trovato spazio");
        s.foreground(colour::LightGrey);
        return;
    }
    s.foreground(colour::LightGrey);
    s.print("La prima operazione linera e' la");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(n));
    s.foreground(colour::LightGrey);
    s.print("Mentre l'ultima data e' il");
    s.foreground(colour::BrightWhite);
    s.printLine(plainNumber(slot(ledger, n - 1).date));
    month.runningBalance = slot(ledger, n - 1).balance;
    month.firstEntrySlot = n;
    runEntryLoop(ledger, n);
}

}  // namespace gestiva::ledger
