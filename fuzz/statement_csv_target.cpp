// SPDX-License-Identifier: GPL-3.0-or-later
// importa's CSV reader on any bytes, with the columns found from the header
// or, when the first byte asks for it, named as --colonne names them
// (one signed amount, or money out and money in apart).
//
// Input: one byte choosing the columns, the rest the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statement_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    importer::StatementReading reading;
    reading.format = importer::StatementFormat::Csv;
    if ((choice & 3) != 0) {
        // Columns 0 .. 3 from the choice's bits: booking, description, and
        // the amount in one column or two.
        importer::CsvColumns columns;
        columns.booking = static_cast<int>((choice >> 2) & 3);
        columns.description = static_cast<int>((choice >> 4) & 3);
        if ((choice & 3) == 1) {
            columns.amount = static_cast<int>((choice >> 6) & 3);
        } else {
            columns.debit = static_cast<int>((choice >> 6) & 3);
            columns.credit = columns.debit + 1;
            if ((choice & 3) == 3) columns.value = 4;
        }
        reading.columns = columns;
    }
    fuzz::readStatementBytes(bytes, reading);
    return 0;
}
