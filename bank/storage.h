// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "2 - SALVA" and "1 - CARICA": the dialogues around the bank file's
// writer and reader (common/bank_file.h).

#include "bank/program.h"

namespace gestiva::bank {

void saveBankFile(BankProgram& p);
void loadBankFile(BankProgram& p);

}  // namespace gestiva::bank
