// SPDX-License-Identifier: GPL-3.0-or-later
// `importa mese --chiedi` at a terminal (a pseudo-terminal here): a user's
// second month imported with no rule written by hand. Each movement no
// rule takes is asked in turn, with the account learned from the first
// month offered on Enter; a name or "-" answers too, and the rules agreed
// to are added to the rules file and take the movements after them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"
#include "tests/support/pty_child.h"

namespace gestiva::importer {
namespace {

using test::monthOf;

TEST(AskAtTheTerminal, ASecondMonthImportedWithChiediAndNoHandWrittenRule) {
    test::Folder folder;
    test::writeText(folder / "GEN.ASC", test::chartText());
    test::writeText(folder / "REGOLE.TXT", "stipendio = Stipendio\nesselunga = Spesa\n");
    const std::string header = "Data;Descrizione;Importo\n";
    const std::string february = folder.statementFile(
        "feb.csv", header + "02/02/2026;ACCREDITO STIPENDIO;2.000,00\n05/02/2026;PAGAMENTO POS ESSELUNGA;-85,40\n");
    {
        std::vector<std::string> args{
            february,           "--regole", (folder / "REGOLE.TXT").string(), "--cartella", folder.path().string(),
            "--saldo-iniziale", "100"};
        ArgumentList list(args);
        std::ostringstream out, err;
        ASSERT_EQ(runMonthImport(monthImportOptions(list), out, err), ExitDone) << err.str();
    }
    // The household's own rules file for March knows the salary only.
    test::writeText(folder / "MIE.TXT", "stipendio = Stipendio\n");
    const std::string march = folder.statementFile("mar.csv", header +
                                                                  "02/03/2026;ACCREDITO STIPENDIO;2.000,00\n"
                                                                  "06/03/2026;PAGAMENTO POS ESSELUNGA;-42,10\n"
                                                                  "07/03/2026;GIROCONTO A DEPOSITO;-500,00\n"
                                                                  "08/03/2026;BAR SPORT;-3,00\n"
                                                                  "09/03/2026;BAR SPORT;-2,50\n");
    test_support::PtyChild child([&](int) {
        std::vector<std::string> args{
            march, "--regole", (folder / "MIE.TXT").string(), "--cartella", folder.path().string(), "--chiedi"};
        ArgumentList list(args);
        ::_exit(runMonthImport(monthImportOptions(list), std::cout, std::cout));
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(
        child.waitForOutput("\"PAGAMENTO POS ESSELUNGA\" -42.10\r\nConto (Invio: 2 Spesa; un numero, un nome, o - per "
                            "lasciarlo fuori) ? "))
        << child.output();
    child.type("\n");
    ASSERT_TRUE(child.waitForOutput("Aggiungo la regola 'esselunga = Spesa' (S/N) ? ")) << child.output();
    child.type("S\n");
    ASSERT_TRUE(
        child.waitForOutput("\"GIROCONTO A DEPOSITO\" -500.00\r\nConto (un numero, un nome, o - per lasciarlo "
                            "fuori) ? "))
        << child.output();
    child.type("-\n");
    ASSERT_TRUE(child.waitForOutput("Aggiungo la regola 'giroconto a deposito = -' (S/N) ? ")) << child.output();
    child.type("N\n");
    ASSERT_TRUE(child.waitForOutput("\"BAR SPORT\" -3.00\r\nConto (")) << child.output();
    child.type("Svago\n");
    ASSERT_TRUE(child.waitForOutput("Tra le uscite non c'e' il conto 'Svago'")) << child.output();
    child.type("bollette\n");
    ASSERT_TRUE(child.waitForOutput("Aggiungo la regola 'bar sport = Bollette' (S/N) ? ")) << child.output();
    child.type("s\n");
    const int status = child.finish();
    ASSERT_TRUE(WIFEXITED(status)) << child.output();
    EXPECT_EQ(WEXITSTATUS(status), ExitDone) << child.output();
    // The second bar movement was not asked: the rule just added took it.
    EXPECT_EQ(child.output().find("\"BAR SPORT\" -2.50"), std::string::npos) << child.output();

    const MonthLedger month = monthOf(test::fileText(folder / "CA026M03.CCA"));
    ASSERT_EQ(month.operationCount(), 4u);
    EXPECT_EQ(month.operations[1].accountCode, 2.0f);
    EXPECT_EQ(month.operations[2].accountCode, 3.0f);
    EXPECT_EQ(month.operations[3].accountCode, 3.0f);
    EXPECT_EQ(test::fileText(folder / "MIE.TXT"), "stipendio = Stipendio\nesselunga = Spesa\nbar sport = Bollette\n");
}

TEST(AskAtTheTerminal, ChiediWithoutATerminalIsRefused) {
    test::Folder folder;
    std::vector<std::string> args{"x.csv", "--regole", "r.txt", "--cartella", folder.path().string(), "--chiedi"};
    ArgumentList list(args);
    std::ostringstream out, err;
    // The test's standard input is no terminal under ctest; a terminal
    // there makes this check meaningless, so it is skipped.
    if (::isatty(0)) GTEST_SKIP() << "standard input is a terminal";
    EXPECT_EQ(runMonthImport(monthImportOptions(list), out, err), ExitUsage);
    EXPECT_EQ(err.str(), "importa: --chiedi vuole un terminale sull'ingresso standard\n");
}

}  // namespace
}  // namespace gestiva::importer
