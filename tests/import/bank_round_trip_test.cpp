// SPDX-License-Identifier: GPL-3.0-or-later
// An account made by importa is the account BANCA makes when the same
// movements are typed: the same file bytes but for the stamp, and, loaded
// into BANCA, the same statement on the screen and on paper. And the same
// movements from each format a bank gives give the same file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bank/program.h"
#include "import_fixture.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::importer::test {
namespace {

namespace key = test_support::keys::bank;

// The movements of the sample statements, typed into BANCA: a new account of
// 29 rows (the 9 the movements need and 20 more, as importa makes one),
// the opening balance, the five movements in date order (their texts made
// readable: "Prelievo ATM" shown as "Prelievo"), rate 2.5 and tax
// 26, saved as C0012026.ASC.
std::string typedAccount() {
    return key::newAccount("29") + key::opening("A", "1500") +
           key::movement("15/1", "Tasse Universit{#133}", "d", "1234.56", "14,1") +
           key::movement("31/1", "Stipendio gennaio", "a", "2100", "1,2") +
           key::movement("10/2", "Prelievo", "d", "100", "10,2") +
           key::movement("10/2", "Pagamento POS; Caff", "d", "3.50", "10,2") +
           key::movement("5/3", "Accredito cedole", "a", "45.20", "6,3") + key::EndOfEntry +
           key::interest("2.5", "26") + key::AnyKey + key::save("2026", "1");
}

// The statement printed, with partial totals below the rows, to its
// closing pause: the screen shows its end and the summary.
std::string printedStatement() { return key::statement() + "SSSk"; }

// The elapsed time after "C r o n " counts real time: taken out.
std::string withoutCron(std::string printed) {
    const std::string mark = "C r o n ";
    const std::size_t at = printed.find(mark);
    if (at != std::string::npos) printed.replace(at + mark.size(), 6, "######");
    return printed;
}

const std::vector<std::string> NewAccount = {
    "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1500,00", "--tasso", "2,5", "--ritenuta", "26"};

std::vector<std::string> importOf(const std::string& statementName) {
    std::vector<std::string> args = {sample(statementName)};
    args.insert(args.end(), NewAccount.begin(), NewAccount.end());
    return args;
}

TEST(BankRoundTrip, TheImportedAccountIsTheTypedOneInBanca) {
    ScriptedRun typed;
    typed.keys(typedAccount() + printedStatement());
    typed.run(bank::run);
    const std::string typedFile = typed.readFile("C0012026.ASC");
    ASSERT_FALSE(typedFile.empty()) << typed.screenText();

    Folder folder;
    const ImportRun imported = folder.importBank(importOf("statement_it.csv"));
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    const std::string importedFile = folder.account();
    EXPECT_EQ(withoutStamp(importedFile), withoutStamp(typedFile));

    ScriptedRun loaded;
    loaded.writeFile("C0012026.ASC", importedFile);
    loaded.keys(key::load("2026", "1") + key::interest() + key::AnyKey + printedStatement());
    loaded.run(bank::run);
    EXPECT_NE(typed.screenText().find("Risultato"), std::string::npos) << typed.screenText();
    EXPECT_EQ(loaded.screenText(), typed.screenText());
    // importa's own summary is the statement's, line for line as on paper
    // (on the screen the tax line runs on to a second row).
    std::istringstream told(imported.err);
    std::string line;
    std::getline(told, line);  // the counts
    int summaryLines = 0;
    while (std::getline(told, line)) {
        EXPECT_NE(typed.printed().find(line + "\r\n"), std::string::npos) << line << "\n" << typed.printed();
        ++summaryLines;
    }
    EXPECT_EQ(summaryLines, 3) << imported.err;
    EXPECT_NE(typed.printed().find("Tasse Universita'"), std::string::npos) << typed.printed();
    EXPECT_EQ(withoutCron(loaded.printed()), withoutCron(typed.printed()));
}

TEST(BankRoundTrip, ProvaListsTheRowsAsTheStatementShowsThem) {
    // The statement on the screen without partial totals, held at the key
    // after its totals: every movement row is on the screen.
    ScriptedRun typed;
    typed.keys(typedAccount() + key::statement() + "NN");
    typed.run(bank::run);
    Folder folder;
    std::vector<std::string> args = importOf("statement_it.csv");
    args.push_back("--prova");
    const ImportRun trial = folder.importBank(args);
    ASSERT_EQ(trial.status, ExitDone) << trial.err;
    std::istringstream listed(trial.out);
    std::string line;
    int rows = 0;
    while (std::getline(listed, line)) {
        EXPECT_NE(typed.screenText().find(line + "\n"), std::string::npos) << line << "\n" << typed.screenText();
        ++rows;
    }
    EXPECT_EQ(rows, 3 + 5);  // the heading and the five movements
}

TEST(BankRoundTrip, EveryFormatGivesTheSameFile) {
    // Italian CSV in Windows-1252 with a preamble, newest first; OFX 1.x
    // (SGML, code page 1252) and 2.x (XML, UTF-8); CAMT.053 with a pending
    // entry that is left out.
    Folder csv;
    ASSERT_EQ(csv.importBank(importOf("statement_it.csv")).status, ExitDone);
    const std::string expected = csv.account();
    for (const char* name : {"statement_1x.ofx", "statement_2x.ofx", "statement.camt.xml"}) {
        SCOPED_TRACE(name);
        Folder folder;
        const ImportRun run = folder.importBank(importOf(name));
        ASSERT_EQ(run.status, ExitDone) << run.err;
        EXPECT_NE(run.err.find("movimenti aggiunti 5, gia' presenti 0, fuori dall'anno 2026 0"), std::string::npos)
            << run.err;
        EXPECT_EQ(folder.account(), expected);
    }
}

}  // namespace
}  // namespace gestiva::importer::test
