// SPDX-License-Identifier: GPL-3.0-or-later
// The first sheet of an .xls (Excel 97-2003, BIFF) through libfreexl,
// which reads the file at its path.
#include <freexl.h>

#include "import/spreadsheet_rows.h"

namespace gestiva::importer {

namespace {

// The most cells read: a bank's sheet of a year's movements has a few
// thousand.
constexpr unsigned long MostCells = 4'000'000;

// Closes the workbook on every way out of xlsRows, the thrown errors included. It must not be
// copied, as each copy would close the same handle.
struct Workbook {
    const void* handle = nullptr;
    ~Workbook() {
        if (handle) freexl_close(handle);
    }
};

// "2026-03-05" or "2026-03-05 10:00:00" as dd/mm/yyyy.
std::string dayOfIsoText(const char* text) {
    const std::string iso = text ? text : "";
    // A null text has become empty and leaves here too; a text under ten characters has no
    // complete date and is returned unchanged.
    if (iso.size() < 10) return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

}  // namespace

std::vector<CsvRecord> xlsRows(const std::string& path) {
    Workbook book;
    if (freexl_open(path.c_str(), &book.handle) != FREEXL_OK)
        throw StatementError{0, "il file Excel (.xls) e' danneggiato o non e' un .xls (libfreexl non lo legge)"};
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK)
        throw StatementError{0, "il file Excel (.xls) non ha un primo foglio che si legga"};
    // Checked before any cell is read; the product is widened first, so 65536 rows of 256 columns
    // count as 16777216 and are refused.
    if (static_cast<unsigned long>(rows) * columns > MostCells)
        throw StatementError{0, "il file Excel (.xls) ha troppe celle (" + std::to_string(rows) + " righe)"};
    std::vector<CsvRecord> records;
    for (unsigned int r = 0; r < rows; ++r) {
        CsvRecord record;
        // The library counts rows from 0, while the records' lines start at 1.
        record.line = static_cast<int>(r) + 1;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            std::string text;
            // A cell that cannot be read, or is of a type not listed, leaves the text empty. It is
            // still added to the record, so that every row has the same number of fields and later
            // columns keep their positions.
            if (freexl_get_cell_value(book.handle, r, c, &cell) == FREEXL_OK) {
                switch (cell.type) {
                    case FREEXL_CELL_INT: text = std::to_string(cell.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: text = spreadsheetNumberText(cell.value.double_value); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT: text = cell.value.text_value ? cell.value.text_value : ""; break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME: text = dayOfIsoText(cell.value.text_value); break;
                    default: break;
                }
            }
            record.fields.push_back(std::move(text));
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace gestiva::importer
