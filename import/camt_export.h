// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement as ISO 20022 CAMT.053 XML, read with libxml2: each
// booked entry (Ntry).

#include <string>

#include "import/export_reading.h"

namespace gestiva::importer {

// True when the text is XML that holds a CAMT.053 statement.
bool looksLikeCamt(const std::string& bytes);

// The booked entries of the statement. Throws ExportError with the line
// of the XML where it fails.
StatementExport readCamtExport(const std::string& bytes);

}  // namespace gestiva::importer
