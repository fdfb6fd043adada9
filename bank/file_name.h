// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-name dialogue of the save and the load: year, account number
// and drive give the bank file's name "C" + account + year + ".ASC" and the
// path it is opened by.

#include <string>

#include "bank/program.h"

namespace gestiva::bank {

// Asks the year, the account number and the drive; sets bankFileName and
// bankFilePath. stampDate must hold today's date.
void askBankFileName(BankProgram& p);

// The bare name for the typed year item (empty for the current year) and
// account value: "C" + three-digit account + four-character year + ".ASC",
// blanks among the first eight characters made "0".
std::string bankFileNameFor(const std::string& yearItem, float account, const std::string& stampDate);

// The four-digit year of a date text "MM-DD-YYYY": its last four
// characters. A date that does not end in four digits (a hand-edited bank
// file) gives "19" and its last two characters, as the older two-digit
// dates did.
std::string yearOfDate(const std::string& dateText);

// The account values the dialogue accepts: whole numbers 0 to 999.
bool isAcceptedAccount(float account);

}  // namespace gestiva::bank
