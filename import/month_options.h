// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the month import:
//   importa mese ESTRATTO --regole FILE [--cartella DIR] [--formato csv|ofx|camt]
//                [--colonne ...] [--saldo-iniziale IMPORTO] [--altre-entrate N]
//                [--altre-uscite N] [--prova]

#include <chrono>
#include <istream>
#include <optional>
#include <string>

#include "import/command_line.h"
#include "import/statement_reading.h"
#include "import/import_files.h"

namespace gestiva::importer {

struct MonthImportOptions {
    std::string statementPath;            // ESTRATTO
    std::string rulesPath;                // --regole
    std::string folder = ".";             // --cartella: the chart and the month files
    StatementReading reading;             // --formato, --colonne
    std::optional<float> openingBalance;  // --saldo-iniziale, for a new month with no month before it
    int otherIncome = 0;                  // --altre-entrate: the account of unmatched money in, 0 for none
    int otherExpense = 0;                 // --altre-uscite: the same for money out
    bool trial = false;                   // --prova: list what would be added, write nothing
    bool ask = false;                     // --chiedi: ask the account of each movement no rule takes
    std::istream* answers = nullptr;      // where --chiedi reads the answers (a terminal)
    bool takeSuggestions = false;         // --suggerimenti: a movement no rule takes gets the suggested account
    bool relink = false;                  // --ricollega: later months open with the changed closing balance
    bool reassign = false;                // --riassegna: movements imported before move to the rules' account
    std::chrono::milliseconds lockWait = ImportLockWait;  // for another import in the folder to end
};

// The arguments after "mese". Throws UsageError.
MonthImportOptions monthImportOptions(ArgumentList& args);

// The help text of "importa mese".
std::string monthImportHelp();

}  // namespace gestiva::importer
