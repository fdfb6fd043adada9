// The balance calculation: running balances, totals per side and per
// account, the consistency check between them, percentages and the
// derived figures of the month. Every stored value is single precision;
// a product and a quotient are worked out in double and rounded once.

#include <array>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "common/year_totals.h"  // percentOf: the product in double, the quotient rounded once
#include "ledger/functions.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view calculationHelp[] = {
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
constexpr std::array<std::array<int, 19>, 10> bannerRuns{{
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
    s.color(12, 1);
    for (const auto& runs : bannerRuns) {
        std::string row;
        bool block = false;
        for (int run : runs) {
            row.append(static_cast<std::size_t>(run), block ? '\xDB' : ' ');
            block = !block;
        }
        s.printLine(row);
    }
    s.color(7, 1);
}

void showStep(TextScreen& s, std::string_view side, int n, std::string_view link, float value, float amount) {
    s.printLine(std::string(side) + plainNumber(n) + std::string(link) + plainNumber(value) + " di importo " +
                plainNumber(amount));
}

// One pass of the calculation. Returns true when the per-account sums
// disagree with the totals and the pass was made without the working
// display: the caller then repeats it with the display on.
bool calculationPass(Ledger& ledger, bool workingDisplay) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    BalanceResult& r = month.results;
    const int accounts = accountRows(ledger);

    s.newline();
    s.print("Immetti eventuale nuova rimanenza iniziale ");
    const std::string typed = readTypedLine(m, false);
    if (!typed.empty()) month.openingBalance = numberValue(typed);
    s.cursorUp();
    s.cursorUp();
    s.printLine(std::string(59, ' '));
    for (int i = 0; i < 4; ++i) s.newline();
    showBanner(s);

    // Running balances.
    const int count = operationCount(ledger);
    slot(ledger, 0).balance = slot(ledger, 0).amount + month.openingBalance;
    for (int n = 1; n < count; ++n) slot(ledger, n).balance = slot(ledger, n - 1).balance + slot(ledger, n).amount;

    r.totalIncome = 0;
    r.totalExpense = 0;
    for (int i = 1; i <= accounts; ++i) {
        checkedAt(r.accountIncome, i) = 0;
        checkedAt(r.accountExpense, i) = 0;
    }

    // Totals per side.
    if (workingDisplay) {
        s.newline();
        s.newline();
        s.printLine("Somma entrate e uscite");
        s.newline();
    }
    for (int n = 0; n < count; ++n) {
        const Operation& op = slot(ledger, n);
        if (op.amount >= 0) {
            r.totalIncome = storedValue(r.totalIncome + op.amount);
            if (workingDisplay) showStep(s, ">> Entrata  ", n, " del ", op.date, op.amount);
        } else {
            r.totalExpense = storedValue(r.totalExpense - op.amount);
            if (workingDisplay) showStep(s, ">> Uscita   ", n, " del ", op.date, op.amount);
        }
    }
    // A month that fills every slot has its zero totals replaced here,
    // before the check.
    if (count > lastSlot(ledger)) {
        if (r.totalIncome == 0) r.totalIncome = 1;
        if (r.totalExpense == 0) r.totalExpense = 1;
    }

    // Totals per account. A code that is not a whole number from 1 to A
    // belongs to no account.
    if (workingDisplay) {
        s.newline();
        s.printLine("Somma entrate ed uscite al relativo conto");
        s.newline();
    }
    for (int n = 0; n < count; ++n) {
        const Operation& op = slot(ledger, n);
        const float code = op.accountCode;
        if (!(code >= 1.0f && code <= static_cast<float>(accounts))) continue;
        const int j = static_cast<int>(roundWhole(code));
        if (static_cast<float>(j) != code) continue;
        if (op.amount >= 0) {
            checkedAt(r.accountIncome, j) = storedValue(checkedAt(r.accountIncome, j) + op.amount);
            if (workingDisplay) showStep(s, ">> Entrata  ", n, " nel conto ", code, op.amount);
        } else {
            checkedAt(r.accountExpense, j) = storedValue(checkedAt(r.accountExpense, j) - op.amount);
            if (workingDisplay) showStep(s, ">> Uscita   ", n, " nel conto ", code, op.amount);
        }
    }

    s.newline();
    s.newline();
    float incomeSum = 0;
    float expenseSum = 0;
    for (int j = 1; j <= accounts; ++j) {
        incomeSum = storedValue(incomeSum + checkedAt(r.accountIncome, j));
        expenseSum = storedValue(expenseSum + checkedAt(r.accountExpense, j));
    }

    // Consistency check, exact.
    if (r.totalIncome != incomeSum) {
        s.newline();
        s.newline();
        s.printLine("Ho rilevato un errore:");
        s.printLine("la somma delle varie entrate settorizzate non dal lo stesso valore dato come    totale entrate.");
        s.printLine("Ripento l'operazione mostrandoti lo svolgimento");
        if (!workingDisplay) return true;
    }
    if (r.totalExpense != expenseSum) {
        s.newline();
        s.newline();
        s.printLine("Ho rilevato un errore:");
        s.printLine("la somma delle varie uscite settorizzate non dal lo stesso valore dato come     totale uscite.");
        s.printLine("Ripeto l'operazione mostrandoti lo svolgimento");
        if (!workingDisplay) return true;
    }

    // Percentages, up to the first unnamed account of each list; those
    // after it keep their values.
    bool incomeListEnded = false;
    bool expenseListEnded = false;
    for (int i = 1; i <= accounts; ++i) {
        if (ledger.chart.incomeName(i).empty()) incomeListEnded = true;
        if (ledger.chart.expenseName(i).empty()) expenseListEnded = true;
        if (incomeListEnded && expenseListEnded) break;
        if (r.totalIncome == 0) r.totalIncome = 1;
        if (!incomeListEnded) checkedAt(r.accountIncomePct, i) = percentOf(checkedAt(r.accountIncome, i), r.totalIncome);
        if (r.totalExpense == 0) r.totalExpense = 1;
        if (!expenseListEnded)
            checkedAt(r.accountExpensePct, i) = percentOf(checkedAt(r.accountExpense, i), r.totalExpense);
    }

    // Derived figures. With no named account at all the totals were not
    // replaced above; a zero total is never a divisor, so it becomes 1
    // here as well.
    if (r.totalIncome == 0) r.totalIncome = 1;
    if (r.totalExpense == 0) r.totalExpense = 1;
    r.expenseIncomePct = percentOf(r.totalExpense, r.totalIncome);
    r.incomeExpensePct = percentOf(r.totalIncome, r.totalExpense);
    r.netBalance = storedValue(r.totalIncome - r.totalExpense);
    r.realGrowth = static_cast<float>(static_cast<double>(r.netBalance) / 1000.0);
    // Growth rate against an opening balance of 0: there is nothing to
    // grow from, so the rate is 0.
    r.growthRatePct = month.openingBalance == 0 ? 0.0f : percentOf(r.netBalance, month.openingBalance);
    r.growth = static_cast<float>(static_cast<double>(r.netBalance) / 5000.0);
    r.finalBalance = storedValue(month.openingBalance + r.netBalance);
    return false;
}

}  // namespace

void calculateBalance(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    showFunctionFrame(m, "                             CALCOLO DEL BILANCIO                             ",
                      calculationHelp);
    if (!monthInMemory(ledger)) {
        s.foreground(11);
        s.printLine("Non nessun dato da elborare in memoria");
        s.newline();
        s.foreground(7);
        keyPause(m);
        return;
    }
    if (calculationPass(ledger, false)) calculationPass(ledger, true);

    s.newline();
    s.foreground(7);
    if (askYesNo(m, "Vuoi salvare i dati elaborati (tot.entrate/tot.uscite/percentuali) nel file     mensile (S/N) ? "))
        saveMonthFile(ledger);
}

}  // namespace gestiva::ledger
