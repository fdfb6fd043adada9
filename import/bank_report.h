// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the bank import tells: the heading over the movements it would
// add (each listed as the statement row BANCA shows on the screen), and
// the interest summary as the statement ends with it.

#include <string>
#include <vector>

#include "common/bank_account.h"

namespace gestiva::importer {

// The statement's heading over the rows: titles and dashes.
std::vector<std::string> statementRowsHeading();

// The interest summary of the account as the last interest calculation
// left it: the interest row's text and the gross interest, the tax at the
// percentage it was taken with (when not 0) and the net interest, then
// the result. Without interest, the result alone.
std::vector<std::string> interestSummaryLines(const BankAccount& a);

}  // namespace gestiva::importer
