// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement as ISO 20022 CAMT.053 XML, read with libxml2: each
// booked entry (Ntry).

#include <string>

#include "import/statement_reading.h"

namespace gestiva::importer {

// True when the text is XML that holds a CAMT.053 statement.
bool looksLikeCamt(const std::string& bytes);

// The booked entries of the statement. Throws StatementError with the line
// of the XML where it fails.
BankStatement readCamtStatement(const std::string& bytes);

}  // namespace gestiva::importer
