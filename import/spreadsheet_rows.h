// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The banks' Excel downloads as rows of cell texts, for the CSV reader's
// table rules (header by its names, preamble, movements, footer): the
// first sheet of an .xlsx (Office Open XML, through libzip and libxml2)
// or of an .xls (BIFF, through libfreexl). These two functions are the
// whole interface to the libraries, so that they can be loaded at run
// time instead of linked.
//
// Cells become the text the CSV of the same account would hold: a text as
// it stands; a date (a number with a date format, or a date the format
// stores as such) as dd/mm/yyyy; any other number in decimal with a point
// ("-1234.56"); an empty cell as "". A row's line is its row number in
// the sheet, for messages.

#include <string>
#include <vector>

#include "import/csv_statement.h"

namespace gestiva::importer {

// The first sheet of an .xlsx held in `bytes`. Throws StatementError.
std::vector<CsvRecord> xlsxRows(const std::string& bytes);

// The first sheet of the .xls at `path`. Throws StatementError.
std::vector<CsvRecord> xlsRows(const std::string& path);

// A spreadsheet's day number (1 is 1 January 1900, counting the 29
// February 1900 that Excel keeps) as dd/mm/yyyy; "" outside 1900-9999.
std::string spreadsheetDayText(double day);

// A number as decimal text: cents when the value has no more ("-1234.56",
// "2000.00"), else all the digits it needs.
std::string spreadsheetNumberText(double value);

}  // namespace gestiva::importer
