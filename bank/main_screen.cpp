// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/main_screen.h"

#include <string>

#include "bank/storage.h"
#include "bank/correction.h"
#include "bank/entry.h"
#include "common/bank_numbers.h"
#include "bank/places.h"
#include "bank/statement.h"
#include "platform/machine.h"

namespace gestiva::bank {

namespace {

// Polls made after a menu key: a second key within them cancels the first.
constexpr int PollWindow = 65;

void leaveProgram(BankProgram& p) {
    p.account = BankAccount{};
    p.console.clear();
    p.machine.endProgram(0);
}

// "9 - ESCE", "1 - CARICA" and "8 - AZZERA" with movements entered or
// corrected and not saved: asked first, in words that say what "S" does
// (leaving ends the program, a load or a reset goes on); true when the
// account in memory may be given up.
bool mayDiscard(BankProgram& p, std::uint8_t key) {
    if (!p.account.unsaved || !holdsMovements(p.account)) return true;
    BankConsole& c = p.console;
    p.machine.forgetPendingKeys();
    c.line();
    c.print(key == '9' ? "Il conto in memoria non e' salvato: esco lo stesso (S/N) ? "
                       : "Il conto in memoria non e' salvato: continuo lo stesso (S/N) ? ");
    const std::uint8_t answer = c.waitCharEchoed();
    return answer == 'S' || answer == 's';
}

// Polls the keyboard; true when a key came (it is consumed).
bool keyInPollWindow(BankProgram& p) {
    for (int i = 0; i < PollWindow; ++i)
        if (p.machine.pollKey()) return true;
    return false;
}

}  // namespace

void drawMainScreen(BankProgram& p) {
    BankConsole& c = p.console;
    const BankAccount& a = p.account;
    // The tax percentage stays the account's own (the one last loaded,
    // typed or applied): setting it back to 30 here would change the
    // interest and the saved file of every account at another rate.
    c.clear();
    c.line("C O N T O   C O R R E N T E");
    c.line();
    c.line("Interessi calcolati con il metodo DIRETTO (forma SCALARE)");
    c.line();
    c.line("Gestiva - la contabilita' di casa, 1989");
    c.line("Programma per il conto corrente bancario");
    c.line("Versione 1.0");
    c.dashes();
    c.line();
    if (!a.bankFilePath.empty())
        c.line("In memoria : " + a.bankFileName + " del " + a.stampDate + " ore " + a.stampTime);
    if (holdsMovements(a) && a.bankFilePath.empty()) c.line("C'\x8A qualcosa in memoria.");
    c.line("Bytes left " + longNumber(static_cast<float>(p.machine.freeMemoryBytes())) +
           "    Operazioni massime : " + longNumber(a.maxRows));
    c.line();
    c.dashes();
    c.line();
    c.line(std::string(20, ' ') + std::string(24, '-'));
    c.line(std::string(22, ' ') + "M E N U `");
    c.line(std::string(20, ' ') + std::string(24, '-'));
    c.line();
    c.line(" 1 - CARICA         4 - CORREGGE             9 - ESCE");
    c.line(" 2 - SALVA          5 - STAMPA/VISUALIZZA");
    c.line(" 3 - IMMETTE        8 - AZZERA");
}

int menuChoice(BankProgram& p, bool afterReset) {
    BankConsole& c = p.console;
    std::uint8_t key = '8';
    bool prompt = !afterReset;
    for (;;) {
        if (prompt) {
            c.line();
            c.print(">");
            key = c.waitCharEchoed();
            if (key == '6' || key == '7') {
                c.line();
                c.line();
                c.line("Opzione non disponibile");
                // Long enough to be read before the main screen returns.
                p.machine.busyPause(300);
            }
            if ((key == '1' || key == '8' || key == '9') && !mayDiscard(p, key))
                return 0;  // "N": the main screen again, memory as it was
            if (key == '9') {
                leaveProgram(p);
                return 0;
            }
        }
        if (key == '8') resetAccount(p.account);
        prompt = true;
        if (!keyInPollWindow(p)) break;
        c.up(2);
    }
    if (key < '0' || key > '9') return 0;
    return key - '0';
}

void runMenuFunction(BankProgram& p, int choice) {
    switch (choice) {
        case 1: p.machine.functionStep(place::Load, [&] { loadBankFile(p); }); break;
        case 2: p.machine.functionStep(place::Save, [&] { saveBankFile(p); }); break;
        case 3: p.machine.functionStep(place::Entry, [&] { enterMovements(p); }); break;
        case 4: p.machine.functionStep(place::Correction, [&] { correctMovements(p); }); break;
        case 5: p.machine.functionStep(place::Statement, [&] { showStatement(p); }); break;
        default: break;
    }
}

}  // namespace gestiva::bank
