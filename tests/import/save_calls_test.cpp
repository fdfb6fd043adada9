// SPDX-License-Identifier: GPL-3.0-or-later
// The month import's saves at the system calls: every month file it
// writes is synced and closed before its rename and its folder synced
// after; each call failing in turn stops the import with no half-written
// file and no temporary one left.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"
#include "tests/support/recorded_disk_calls.h"

namespace gestiva::importer {
namespace {

namespace fs = std::filesystem;
using test_support::RecordedDiskCalls;

const std::string twoMonths =
    "Data;Descrizione;Importo\n"
    "02/02/2026;ACCREDITO STIPENDIO GENNAIO;2.000,00\n"
    "05/03/2026;PAGAMENTO POS ESSELUNGA;-85,40\n";

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ImportSaveCalls, EveryMonthFileSyncedBeforeItsRenameAndEachFailingCallLeavesNoHalfFile) {
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    ScriptedRun clean;
    clean.writeFile("GEN.ASC", test::chartText());
    recorded.clear();
    const test::MonthRun done = test::importCsv(clean, twoMonths, {"--saldo-iniziale", "1000"});
    ASSERT_EQ(done.status, 0) << done.err;
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    // The two new months and the import log, before and after them.
    EXPECT_EQ(test_support::cleanSavesProblem(calls, 4), "");

    for (const int nth : test_support::stoppingCalls(calls)) {
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        run.writeFile("ESTRATTO.CSV", twoMonths);
        recorded.clear();
        recorded.failCall(nth);
        const test::MonthRun failed = test::importCsv(run, twoMonths, {"--saldo-iniziale", "1000"});
        recorded.failCall(0);
        EXPECT_NE(failed.status, 0);
        // Each month file there is whole: the clean run's, byte for byte.
        for (const std::string& name : namesIn(run.dir())) {
            EXPECT_NE(name.front(), '.') << "a temporary file was left: " << name;
            if (name.rfind("CA026M", 0) == 0) {
                EXPECT_TRUE(run.readFile(name) == clean.readFile(name)) << name;
            }
        }
    }
}

// The bank import making a new account: each failing call leaves no
// account file, whole or half, and no temporary file.
TEST(ImportSaveCalls, NewBankAccountSyncedBeforeItsRenameAndEachFailingCallLeavesNone) {
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    const std::string header = "Data;Valuta;Descrizione;Importo\r\n";
    const auto importInto = [&](const test::Folder& folder) {
        return folder.importBank({folder.statementFile("first.csv", header + "10/01/2026;;Affitto;-650,00\r\n"),
                                  "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1000"});
    };
    test::Folder clean;
    recorded.clear();
    ASSERT_EQ(importInto(clean).status, 0);
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    // The account and the import log, before and after it.
    EXPECT_EQ(test_support::cleanSavesProblem(calls, 3), "");
    for (const int nth : test_support::stoppingCalls(calls)) {
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        test::Folder folder;
        recorded.clear();
        recorded.failCall(nth);
        EXPECT_NE(importInto(folder).status, 0);
        recorded.failCall(0);
        EXPECT_FALSE(fs::exists(folder / "C0012026.ASC")) << "a new account was left after a failed save";
        for (const std::string& name : namesIn(folder.path()))
            EXPECT_NE(name.front(), '.') << "a temporary file was left: " << name;
    }
}

}  // namespace
}  // namespace gestiva::importer
