// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank file as CSV: one row per row of the account (opening balance,
// movements, note rows and the three closing rows), then the interest
// summary. The interest is worked out again from the file's rows, rate and
// tax, as the bank program does when it loads the file.

#include <string>

namespace gestiva::exporter {

// Throws the bank-file reader's RunErrors (62, 9, 6).
std::string bankCsv(const std::string& bytes, char separator, char decimalMark);

}  // namespace gestiva::exporter
