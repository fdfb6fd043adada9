// SPDX-License-Identifier: GPL-3.0-or-later
// importa's OFX reader (1.x SGML and 2.x XML, through libofx) on any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statement_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    importer::StatementReading reading;
    reading.format = importer::StatementFormat::Ofx;
    fuzz::readStatementBytes(std::string_view(reinterpret_cast<const char*>(data), size), reading);
    return 0;
}
