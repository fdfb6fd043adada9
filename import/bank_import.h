// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "importa banca": the movements of a bank's statement into a BANCA account
// file, as if they had been typed into BANCA: after the account's own
// movements, the interest calculated again, the file written by the
// suite's writer, beside the old one and renamed over it when complete.

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "import/command_line.h"
#include "import/statement_reading.h"
#include "import/import_files.h"
#include "platform/clock.h"

namespace gestiva::importer {

struct BankImportOptions {
    std::string statementPath;                            // ESTRATTO
    std::string accountName;                              // --conto CaaaYYYY.ASC
    std::string folder = ".";                             // --cartella
    StatementReading reading;                             // --formato, --colonne
    std::string rulesPath;                                // --regole: only the notes of its rules
    bool trial = false;                                   // --prova: nothing written
    std::optional<int> rows;                              // --righe: the account's maxRows
    bool create = false;                                  // --nuovo
    std::optional<float> openingBalance;                  // --saldo-iniziale, signed: below 0 a debit
    std::optional<float> rate;                            // --tasso
    std::optional<float> taxPercent;                      // --ritenuta
    std::chrono::milliseconds lockWait = ImportLockWait;  // for another import in the folder to end
};

// The arguments after "banca". Throws UsageError.
BankImportOptions bankImportOptions(ArgumentList& args);

// Runs the import; the rows --prova shows go to `out`, every message to
// `err`. `now` stamps the file. Returns the exit status.
int runBankImport(const BankImportOptions& options, std::ostream& out, std::ostream& err, const DateTime& now);

// The help text of "importa banca".
std::string bankImportHelp();

}  // namespace gestiva::importer
