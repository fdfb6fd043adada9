// SPDX-License-Identifier: GPL-3.0-or-later
// The balance calculation's dialogue: the opening-balance question, the
// banner, the working display of a repeated pass, the mismatch notices and
// the offer to save. The figures come from calculateMonthBalance.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "common/numbers.h"
#include "common/month_balance.h"
#include "ledger/functions.h"
#include "ledger/month_guard.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view CalculationHelp[] = {
    "Questa operazione permette di calcolare il bilancio: dopo che questa",
    "operazione sara' infatti terminata potrete stampare il bilancio.",
    "Notare che potrete fare anche bilanci parziali (prima che il mese sia",
    "finito): anche dopo effettuati i calcoli potrete sempre immettere altre",
    "operazioni mensili e ripetere il calcolo.",
    "Si raccomanda pero' di non aggiungere nuove operazioni mensili e dopo",
    "stampare il bilancio senza prima aver rifatto il calcolo del bilancio perche'",
    "se cosi' farete il bilancio visualizzato sara' 'vecchio'.",
};

// The banner: each row as runs of blanks and full blocks, blanks first.
constexpr std::array<std::array<int, 19>, 10> BannerRuns{{
    {19, 5, 39},
    {18, 2, 39, 1, 3},
    {18, 2, 43},
    {18, 2, 7, 3, 3, 1, 6, 4, 3, 3, 3, 1, 5, 1, 3},
    {18, 2, 6, 1, 3, 1, 2, 1, 5, 1, 6, 1, 3, 1, 2, 1, 5, 1, 3},
    {18, 2, 6, 1, 3, 1, 2, 1, 5, 1, 6, 1, 3, 1, 2, 1, 5, 1, 3},
    {18, 2, 6, 1, 3, 1, 2, 1, 5, 1, 6, 1, 3, 1, 2, 1, 5, 1, 3},
    {18, 2, 6, 5, 2, 1, 5, 1, 6, 1, 3, 1, 2, 1, 5, 1, 3},
    {18, 2, 6, 1, 3, 1, 2, 1, 5, 1, 6, 1, 3, 1, 2, 1, 5, 1, 3},
    {19, 5, 2, 1, 3, 1, 2, 4, 3, 4, 3, 3, 3, 4, 2, 1, 3},
}};

void showBanner(TextScreen& s) {
    s.color(colour::LightRed, colour::Blue);
    for (const auto& runs : BannerRuns) {
        std::string row;
        bool block = false;
        for (int run : runs) {
            row.append(static_cast<std::size_t>(run), block ? '\xDB' : ' ');
            block = !block;
        }
        s.printLine(row);
    }
    s.color(colour::LightGrey, colour::Blue);
}

void showStep(TextScreen& s, std::string_view side, int n, std::string_view link, float value, float amount) {
    s.printLine(std::string(side) + plainNumber(n) + std::string(link) + plainNumber(value) + " di importo " +
                plainNumber(amount));
}

// The working display: where every operation went, first by side, then by
// account. Operations whose code names no account have no line of the
// second kind.
void showWorking(Ledger& ledger, int count) {
    TextScreen& s = ledger.machine.screen();
    const int accounts = accountRows(ledger);
    s.newline();
    s.newline();
    s.printLine("Somma entrate e uscite");
    s.newline();
    for (int n = 0; n < count; ++n) {
        const Operation& op = slot(ledger, n);
        showStep(s, op.amount >= 0 ? ">> Entrata  " : ">> Uscita   ", n, " del ", op.date, op.amount);
    }
    s.newline();
    s.printLine("Somma entrate ed uscite al relativo conto");
    s.newline();
    for (int n = 0; n < count; ++n) {
        const Operation& op = slot(ledger, n);
        if (accountOfCode(op.accountCode, accounts) == 0) continue;
        showStep(s, op.amount >= 0 ? ">> Entrata  " : ">> Uscita   ", n, " nel conto ", op.accountCode, op.amount);
    }
}

void showIncomeMismatch(TextScreen& s) {
    s.newline();
    s.newline();
    s.printLine("Ho rilevato un errore:");
    s.printLine("la somma delle varie entrate settorizzate non dal lo stesso valore dato come    totale entrate.");
    s.printLine("Ripento l'operazione mostrandoti lo svolgimento");
}

void showExpenseMismatch(TextScreen& s) {
    s.newline();
    s.newline();
    s.printLine("Ho rilevato un errore:");
    s.printLine("la somma delle varie uscite settorizzate non dal lo stesso valore dato come     totale uscite.");
    s.printLine("Ripeto l'operazione mostrandoti lo svolgimento");
}

// One pass of the calculation: the opening-balance question, the banner,
// the working display when it is on, and the figures stored in the month.
// Returns true when the pass was made without the working display and found
// a mismatch: the caller then repeats it with the display on (only the
// totals are stored then, as they stood at the check).
bool calculationPass(Ledger& ledger, bool workingDisplay) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;

    s.newline();
    s.print("Immetti eventuale nuova rimanenza iniziale ");
    const std::string typed = readTypedLine(m, false);
    if (!typed.empty()) month.openingBalance = numberValue(typed);
    s.cursorUp();
    s.cursorUp();
    s.printLine(std::string(59, ' '));
    for (int i = 0; i < 4; ++i) s.newline();
    showBanner(s);

    MonthBalance balance = calculateMonthBalance(month, ledger.chart);
    const int count = static_cast<int>(balance.runningBalances.size());
    for (int n = 0; n < count; ++n) slot(ledger, n).balance = balance.runningBalances[static_cast<std::size_t>(n)];
    if (workingDisplay) showWorking(ledger, count);
    s.newline();
    s.newline();

    if (!workingDisplay && balance.repeatWithWorkingDisplay) {
        // The first side that disagrees is reported; the second pass
        // reports both.
        if (balance.incomeMismatch)
            showIncomeMismatch(s);
        else
            showExpenseMismatch(s);
        month.results = std::move(balance.checked);
        return true;
    }
    if (balance.incomeMismatch) showIncomeMismatch(s);
    if (balance.expenseMismatch) showExpenseMismatch(s);
    month.results = std::move(balance.results);
    return false;
}

}  // namespace

void calculateBalance(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, "                             CALCOLO DEL BILANCIO                             ",
                      CalculationHelp);
    if (!guardMonthInMemory(ledger, "Non nessun dato da elborare in memoria")) return;
    if (calculationPass(ledger, false)) calculationPass(ledger, true);

    s.newline();
    s.foreground(colour::LightGrey);
    if (askYesNo(m, "Vuoi salvare i dati elaborati (tot.entrate/tot.uscite/percentuali) nel file     mensile (S/N) ? "))
        saveMonthFile(ledger);
}

}  // namespace gestiva::ledger
