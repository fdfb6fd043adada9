// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/storage.h"

#include <optional>

#include "bank/file_name.h"
#include "bank/interest_dialogue.h"
#include "bank/places.h"
#include "common/bank_file.h"
#include "common/console.h"
#include "common/file_failure.h"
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
    // The name and the stamp as the main screen shows them, for a save the
    // user declines.
    const struct {
        std::string stampDate, stampTime, bankFileName, bankFilePath;
    } before{p.account.stampDate, p.account.stampTime, p.account.bankFileName, p.account.bankFilePath};
    showStamp(p);
    if (!p.account.tableExists) {
        // Nothing entered or loaded: there is no account to write.
        c.nothingInMemory();
        return;
    }
    askBankFileName(p);
    if (p.machine.disk().changedSince(p.account.bankFilePath, p.bankFileOnDisk)) {
        // Another program saved over the bank file since this one loaded
        // or saved it: replacing it would lose that work without a word.
        // Asked on the row after the device's answer (the name's dialogue
        // has moved two rows past it).
        c.up();
        c.up();
        c.print(std::string(ChangedFileQuestion));
        const std::uint8_t answer = c.waitCharEchoed();
        c.line();
        if (answer != 'S' && answer != 's') {
            // Nothing was saved: the main screen names the account as before.
            p.account.stampDate = before.stampDate;
            p.account.stampTime = before.stampTime;
            p.account.bankFileName = before.bankFileName;
            p.account.bankFilePath = before.bankFilePath;
            return;
        }
    }
    fileStep(p.machine, place::SaveWrite, p.account.bankFilePath, [&] {
        std::string text = bankFileText(p.account);
        std::unique_ptr<FileWriter> file = p.machine.disk().createFile(p.account.bankFilePath);
        file->write(text);
        file->commit();
        p.bankFileOnDisk = file->identity();
        p.account.unsaved = false;
    });
    c.closingPause();
}

void loadBankFile(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.heading("  C  A  R  I  C  A");
    showStamp(p);
    // The file the account in memory was loaded from or saved to, if any.
    const std::string inMemory = a.tableExists ? a.bankFilePath : std::string();
    askBankFileName(p);
    std::optional<std::string> bytes;
    FileIdentity loaded;
    fileStep(p.machine, place::LoadOpen, a.bankFilePath,
             [&] { bytes = p.machine.disk().readFile(a.bankFilePath, loaded); });
    if (!bytes) return;
    std::optional<LoadedBankFile> file;
    fileStep(p.machine, place::LoadRead, a.bankFilePath, [&] {
        LoadedBankFile parsed = parseBankFile(*bytes);
        p.machine.checkTableSize(static_cast<double>(parsed.maxRows) + 1, sizeof(Movement));
        file = std::move(parsed);
    });
    if (!file) return;
    // The same account asked for again (given up at the question, or
    // unchanged): it is read afresh in place of the one in memory. Another
    // file over a table in memory still stops at the table's creation.
    if (!inMemory.empty() && a.bankFilePath == inMemory) discardTable(a);
    p.machine.step(place::LoadTable, [&] { createTable(p.machine, a, file->maxRows); });
    if (!a.tableExists) return;
    putIntoAccount(a, std::move(*file));
    p.bankFileOnDisk = loaded;
    a.unsaved = false;
    runInterestCalculation(p);
    c.closingPause();
}

}  // namespace gestiva::bank
