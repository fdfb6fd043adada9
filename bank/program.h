// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BANCA, the bank current-account program: one account of one year in
// memory, the interest by the scalar method and the statement.

#include "common/bank_account.h"
#include "bank/bank_console.h"

namespace gestiva {
class Machine;
}

namespace gestiva::bank {

// What every dialogue of the program works on.
struct BankProgram {
    explicit BankProgram(Machine& m) : machine(m), console(m) {}
    Machine& machine;
    BankConsole console;
    BankAccount account;
};

int run(Machine& machine);

}  // namespace gestiva::bank
