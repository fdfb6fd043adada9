// SPDX-License-Identifier: GPL-3.0-or-later
// importa's writers in a folder that holds the user's hidden files named
// like temporaries of old (".NAME.<number>.<number>"): a trial, a bank
// import and a month import each leave every one of them as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"

namespace gestiva::importer {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> LookAlikes = {
    ".foto.2024.05",
    ".tesi.2019.1",
    ".backup.20260104.1",
    ".bilancio.2025.1",
    ".bashrc.123456.1",
    ".GEN.ASC.999999999.1",
    ".CA026M03.CCA.gestiva-tmp.altra-macchina.999999999.1",
};

void plant(const fs::path& folder) {
    for (const std::string& name : LookAlikes) test::writeText(folder / name, "the user's " + name);
}

void expectPlanted(const fs::path& folder) {
    for (const std::string& name : LookAlikes) EXPECT_EQ(test::fileText(folder / name), "the user's " + name) << name;
}

TEST(LookAlikeNames, EveryImportLeavesTheUsersHiddenFiles) {
    const std::string csv = "Data;Descrizione;Importo\n05/03/2026;PAGAMENTO POS ESSELUNGA;-85,40\n";
    test::Folder bank;
    plant(bank.path());
    const std::string statement = bank.statementFile("marzo.csv", csv);
    for (const bool trial : {true, false}) {
        std::vector<std::string> args = {statement, "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "0"};
        if (trial) args.push_back("--prova");
        const test::ImportRun run = bank.importBank(args);
        ASSERT_EQ(run.status, ExitDone) << run.err;
        expectPlanted(bank.path());
    }
    ScriptedRun months;
    months.writeFile("GEN.ASC", test::chartText());
    plant(months.dir());
    for (const bool trial : {true, false}) {
        std::vector<std::string> more = {"--saldo-iniziale", "0"};
        if (trial) more.push_back("--prova");
        const test::MonthRun run = test::importCsv(months, csv, more);
        ASSERT_EQ(run.status, ExitDone) << run.err;
        expectPlanted(months.dir());
    }
    EXPECT_TRUE(months.fileExists("CA026M03.CCA"));
}

}  // namespace
}  // namespace gestiva::importer
