// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement as OFX, 1.x (SGML) or 2.x (XML), read by libofx: each
// statement transaction.

#include <string>

#include "import/statement_reading.h"

namespace gestiva::importer {

// True when the text begins as an OFX file does.
bool looksLikeOfx(const std::string& bytes);

// The movements of the OFX file at `path`, whose bytes are `bytes`.
// Throws StatementError, also when libofx reports the file as failed after
// handing over some transactions.
BankStatement readOfxStatement(const std::string& path, const std::string& bytes);

}  // namespace gestiva::importer
