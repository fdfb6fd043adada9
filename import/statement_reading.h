// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a bank's statement, whatever its format: the options that steer it
// (--formato, --colonne), the failure that stops it, and the one entry
// point both imports call.

#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // The columns --colonne names by their header text instead of a number
    // ("descrizione=Descrizione completa"): the option's name of the column
    // ("descrizione") and the header text folded (foldedName). The reader
    // finds them in the file's header and sets the numbers above.
    std::map<std::string, std::string> byHeader;
};

// The member of `c` for a column's name in --colonne ("data", "valuta",
// "descrizione", "importo", "dare", "avere"); nullptr for another name.
int* columnOfName(CsvColumns& c, const std::string& name);

struct StatementReading {
    StatementFormat format = StatementFormat::Found;
    std::optional<CsvColumns> columns;
};

// "csv", "ofx" or "camt"; a UsageError for anything else.
StatementFormat formatNamed(const std::string& text);

// "data=N,valuta=N,descrizione=N,importo=N" (or "dare=N,avere=N" for the
// amount), N from 1 or the column's name in the header, with or without
// double quotes around it; a UsageError when the text cannot be used.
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

// The rows after the movements that are none, for the summary: "riga 64
// non e' un movimento: 'Saldo finale'".
std::vector<std::string> leftOutLines(const BankStatement& statement);

// Reads the statement file at `path`. Throws StatementError.
BankStatement readStatement(const std::string& path, const StatementReading& reading);

}  // namespace gestiva::importer
