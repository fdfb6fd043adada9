// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BANCA, the bank current-account program: one account of one year in
// memory, the interest by the scalar method and the statement.

#include <optional>

#include "common/bank_account.h"
#include "platform/disk.h"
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
    // The bank file as this program loaded or last saved it: a save over
    // it asks first when another program has changed it since.
    std::optional<FileIdentity> bankFileOnDisk;
};

int run(Machine& machine);

}  // namespace gestiva::bank
