// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a bank's statement, whatever its format: the options that steer it
// (--formato, --colonne), the failure that stops it, and the one entry
// point both imports call.

#include <optional>
#include <string>

#include "import/bank_statement.h"

namespace gestiva::importer {

enum class StatementFormat { Found, Csv, Ofx, Camt };  // Found: from the content

// The columns of a CSV statement named by --colonne, 0-based. Either one
// signed amount or the two columns money out (debit) and money in (credit).
struct CsvColumns {
    int booking = -1;
    int value = -1;  // -1: no value-date column
    int description = -1;
    int amount = -1;
    int debit = -1;
    int credit = -1;
};

struct StatementReading {
    StatementFormat format = StatementFormat::Found;
    std::optional<CsvColumns> columns;
};

// "csv", "ofx" or "camt"; a UsageError for anything else.
StatementFormat formatNamed(const std::string& text);

// "data=N,valuta=N,descrizione=N,importo=N" (or "dare=N,avere=N" for the
// amount), N from 1; a UsageError when the text cannot be used.
CsvColumns columnsNamed(const std::string& text);

// A statement that cannot be read: where (the line of the file, 0 when the
// failure has no place in it) and what was wrong, in Italian.
struct StatementError {
    int line = 0;
    std::string what;
};

// The failure as the messages tell it: "riga 4: data non leggibile: ..."
// (what was wrong alone when it has no line).
std::string statementErrorText(const StatementError& e);

// Reads the statement file at `path`. Throws StatementError.
BankStatement readStatement(const std::string& path, const StatementReading& reading);

}  // namespace gestiva::importer
