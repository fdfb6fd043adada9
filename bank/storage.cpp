// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/storage.h"

#include <optional>

#include "bank/file_name.h"
#include "bank/interest_dialogue.h"
#include "bank/places.h"
#include "common/bank_file.h"
#include "platform/machine.h"

namespace gestiva::bank {

namespace {

void showStamp(BankProgram& p) {
    BankAccount& a = p.account;
    stampAccount(a, p.machine.clock().now());
    p.console.line("Ora " + a.stampTime + "   Data " + a.stampDate + "   Anno: " + yearOfDate(a.stampDate));
    p.console.line();
}

}  // namespace

void saveBankFile(BankProgram& p) {
    BankConsole& c = p.console;
    c.heading("  S  A  L  V  A");
    showStamp(p);
    if (!p.account.tableExists) {
        // Nothing entered or loaded: there is no account to write.
        c.nothingInMemory();
        return;
    }
    askBankFileName(p);
    p.machine.step(place::SaveWrite, [&] {
        std::string text = bankFileText(p.account);
        std::unique_ptr<FileWriter> file = p.machine.disk().createFile(p.account.bankFilePath);
        file->write(text);
        file->commit();
        p.account.unsaved = false;
    });
    c.closingPause();
}

void loadBankFile(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.heading("  C  A  R  I  C  A");
    showStamp(p);
    askBankFileName(p);
    std::optional<std::string> bytes;
    p.machine.step(place::LoadOpen, [&] { bytes = p.machine.disk().readFile(a.bankFilePath); });
    if (!bytes) return;
    std::optional<LoadedBankFile> file;
    p.machine.step(place::LoadRead, [&] {
        LoadedBankFile parsed = parseBankFile(*bytes);
        p.machine.checkTableSize(static_cast<double>(parsed.maxRows) + 1, sizeof(Movement));
        file = std::move(parsed);
    });
    if (!file) return;
    p.machine.step(place::LoadTable, [&] { createTable(p.machine, a, file->maxRows); });
    if (!a.tableExists) return;
    putIntoAccount(a, std::move(*file));
    a.unsaved = false;
    runInterestCalculation(p);
    c.closingPause();
}

}  // namespace gestiva::bank
