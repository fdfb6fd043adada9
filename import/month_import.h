// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month import: the movements of a bank's statement as operations of the
// month files, each movement in the month file of its booking date, its
// account by the household's rules. A month it writes is the month the
// ledger would have saved had the same operations been typed after those
// already in the file and the balance calculated: the same month-file
// reader and writer, the same balance calculation.
//
// The run reads the chart, the rules and the statement, and every month file
// it touches, and works out every month before it writes any; a failure
// anywhere writes nothing. Each month file is written beside the old one
// and renamed over it only when whole.

#include <functional>
#include <ostream>
#include <string>

#include "import/statement_reading.h"
#include "import/month_options.h"
#include "import/bank_statement.h"

namespace gestiva::importer {

// Reads the statement at `path` as `reading` says. Throws StatementError.
using StatementReader = std::function<BankStatement(const std::string& path, const StatementReading& reading)>;

// Runs the import on the statement `readStatement` gives. `out` takes the
// listing of --prova; `err` the messages and the line per month that ends
// every run. Returns the exit status.
int importMonths(const MonthImportOptions& options, const StatementReader& readStatement, std::ostream& out,
                 std::ostream& err);

// The same on the statement file the options name, read by the statement readers.
int runMonthImport(const MonthImportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gestiva::importer
