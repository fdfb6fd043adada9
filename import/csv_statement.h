// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement as CSV, the home-banking "esporta movimenti" or the same
// saved again by a spreadsheet: lines of text before the header are
// skipped, the header is found by its names (or the columns are named by
// --colonne), the separator is ';', ',' or a tab, fields are quoted as in
// RFC 4180.

#include <optional>
#include <string>
#include <vector>

#include "import/statement_reading.h"

namespace gestiva::importer {

// The longest line a statement may have, in bytes (a quoted field over
// several lines too).
inline constexpr std::size_t LongestCsvLine = 64 * 1024;

// One record of the file with the line it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// The records of UTF-8 text split at `separator`. Blank lines are no
// records. Throws StatementError for a quoted field that never closes or
// grows past LongestCsvLine.
std::vector<CsvRecord> csvRecords(const std::string& text, char separator);

// The movements of a spreadsheet's rows of cell texts, by the same rules
// as a CSV file's records. Throws StatementError.
BankStatement readRowsStatement(std::vector<CsvRecord> rows, const std::optional<CsvColumns>& columns);

// The movements of a CSV statement (UTF-8 text). Throws StatementError,
// also for a line longer than LongestCsvLine, at once.
BankStatement readCsvStatement(const std::string& text, const std::optional<CsvColumns>& columns);

}  // namespace gestiva::importer
