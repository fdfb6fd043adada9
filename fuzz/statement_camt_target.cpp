// SPDX-License-Identifier: GPL-3.0-or-later
// importa's CAMT.053 reader (XML through libxml2) on any bytes, and the
// format found from the content as importa finds it without --formato.
//
// Input: one byte, odd to let the content choose the format; the rest the
// file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statement_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    importer::StatementReading reading;
    reading.format = (data[0] & 1) != 0 ? importer::StatementFormat::Found : importer::StatementFormat::Camt;
    fuzz::readStatementBytes(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), reading);
    return 0;
}
