// SPDX-License-Identifier: GPL-3.0-or-later
// A movement imported once is never booked twice: not after a rule
// changed (it is counted apart, and moved with --riassegna), not from the
// same month in another format whose text the bank cut, not after its
// operation was corrected in REGMESE; and the same holds for an account.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/month_file_ledger.h"
#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

using test::importMonth;
using test::monthOf;
using test::movement;
using test_support::contains;

const std::vector<StatementMovement> march = {
    movement(2, 2, 3, "ACCREDITO STIPENDIO", "2000", true),
    movement(3, 10, 3, "PAGAMENTO POS ESSELUNGA VIA ROMA 12 MILANO CARTA 1234", "42.10", false)};

TEST(NeverADouble, AMovementImportedOnceIsNotBookedAgain) {
    struct Case {
        std::string name;
        std::vector<StatementMovement> again;
        std::string rules;
        std::vector<std::string> options;
        std::string says;        // in the line of March
        float esselungaAccount;  // the account of the shop's operation after the second run
    };
    // The same month from an OFX whose name the bank cut at 32 characters,
    // in other letters' case and blanks.
    const std::vector<StatementMovement> cut = {movement(7, 2, 3, "Accredito  stipendio", "2000.00", true),
                                                movement(8, 10, 3, "PAGAMENTO POS ESSELUNGA VIA ROMA", "42.1", false)};
    const std::string changedRule = "stipendio = Stipendio\nesselunga = Bollette\n";
    const std::vector<Case> cases = {
        {"same statement", march, test::rulesText, {}, "0 operazioni aggiunte, 2 gia' presenti, saldo", 2},
        {"another format, its text cut", cut, test::rulesText, {}, "0 operazioni aggiunte, 2 gia' presenti, saldo", 2},
        {"a rule changed",
         march,
         changedRule,
         {},
         "0 operazioni aggiunte, 1 gia' presenti, 1 gia' presenti con un altro conto (--riassegna li sposta al conto "
         "delle regole), saldo",
         2},
        {"a rule changed, --riassegna",
         march,
         changedRule,
         {"--riassegna"},
         "0 operazioni aggiunte, 1 gia' presenti, 1 gia' presenti con un altro conto (spostati al conto delle "
         "regole), saldo",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        ASSERT_EQ(importMonth(run, march, {"--saldo-iniziale", "0"}).status, ExitDone);
        const std::string once = run.readFile("CA026M03.CCA");
        const test::MonthRun again = importMonth(run, c.again, c.options, c.rules);
        EXPECT_EQ(again.status, ExitDone) << again.err;
        EXPECT_TRUE(contains(again.err, "CA026M03.CCA: " + c.says)) << again.err;
        const MonthLedger month = monthOf(run.readFile("CA026M03.CCA"));
        EXPECT_EQ(month.operationCount(), 2u);
        EXPECT_EQ(month.operations[1].accountCode, c.esselungaAccount);
        if (c.esselungaAccount == 2) {
            EXPECT_EQ(run.readFile("CA026M03.CCA"), once);
        }
    }
}

// The bank's own ids tell apart two movements alike in all else, and keep
// one whose text the bank changed; an id of another kind (a CAMT
// reference against an OFX FITID) leaves the texts to tell.
TEST(NeverADouble, TheBanksIdsDecideWhereBothHaveOneOfTheSameKind) {
    const auto withId = [](StatementMovement m, const std::string& id) {
        m.bankId = id;
        return m;
    };
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const StatementMovement coffee = movement(2, 5, 3, "ESSELUNGA", "1.20", false);
    ASSERT_EQ(importMonth(run, {withId(coffee, "FITID:A1")}, {"--saldo-iniziale", "0"}).status, ExitDone);
    const test::MonthRun again =
        importMonth(run, {withId(movement(2, 5, 3, "ESSELUNGA SPA", "1.20", false), "FITID:A1"),
                          withId(coffee, "FITID:A2"), withId(coffee, "AcctSvcrRef:X9")});
    ASSERT_EQ(again.status, ExitDone) << again.err;
    // A1 is there (its new text does not count), A2 is new, and the CAMT
    // reference, of another kind, is told by its text: the log's one
    // movement of that text is A1's, taken already, so it is new too.
    EXPECT_TRUE(contains(again.err, "CA026M03.CCA: 2 operazioni aggiunte, 1 gia' presenti")) << again.err;
    EXPECT_TRUE(contains(run.readFile("IMPORTA.LOG"), " U 1.20 FITID:A2 ESSELUNGA\n")) << run.readFile("IMPORTA.LOG");
}

TEST(NeverADouble, AnOperationCorrectedInTheLedgerIsNotAddedAgain) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    ASSERT_EQ(importMonth(run, march, {"--saldo-iniziale", "0"}).status, ExitDone);
    // REGMESE's correction of the shop's operation: its note and account.
    MonthLedger month = monthOf(run.readFile("CA026M03.CCA"));
    month.operations[1].note = "Spesa della settimana";
    month.operations[1].accountCode = 3;
    run.writeFile("CA026M03.CCA", monthFileBytes(month, 3));
    const std::string corrected = run.readFile("CA026M03.CCA");
    const test::MonthRun again = importMonth(run, march);
    EXPECT_EQ(again.status, ExitDone) << again.err;
    EXPECT_TRUE(contains(again.err,
                         "CA026M03.CCA: 0 operazioni aggiunte, 1 gia' presenti, 1 gia' presenti con un "
                         "altro conto"))
        << again.err;
    EXPECT_EQ(run.readFile("CA026M03.CCA"), corrected);
}

TEST(NeverADouble, CsvThenOfxThenCamtOfOneQuarterAddNothing) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const std::vector<std::string> more = {"--saldo-iniziale", "1500", "--altre-entrate", "2", "--altre-uscite", "3"};
    bool first = true;
    for (const char* name : {"statement_it.csv", "statement_1x.ofx", "statement_2x.ofx", "statement.camt.xml"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(IMPORT_TEST_DATA "/") + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const test::MonthRun imported = test::importCsv(run, bytes, more);
        EXPECT_EQ(imported.status, ExitDone) << imported.err;
        if (!first) {
            for (const char* month : {"CA026M01.CCA", "CA026M02.CCA", "CA026M03.CCA"})
                EXPECT_TRUE(contains(imported.err, std::string(month) + ": 0 operazioni aggiunte")) << imported.err;
        }
        first = false;
    }
}

TEST(NeverADouble, AnAccountRowCorrectedInTheBankProgramIsNotAddedAgain) {
    test::Folder folder;
    const std::string header = "Data;Valuta;Descrizione;Importo\r\n";
    const std::string statement = header + "10/01/2026;;Affitto gennaio;-650,00\r\n";
    ASSERT_EQ(folder
                  .importBank({folder.statementFile("a.csv", statement), "--conto", "C0012026.ASC", "--nuovo",
                               "--saldo-iniziale", "1000"})
                  .status,
              0);
    // BANCA's correction of the row's description.
    std::string account = folder.account();
    const std::size_t at = account.find("Affitto gennaio");
    ASSERT_NE(at, std::string::npos);
    account.replace(at, 15, "Affitto casa   ");
    test::writeText(folder / "C0012026.ASC", account);
    const test::ImportRun again =
        folder.importBank({folder.statementFile("a.csv", statement), "--conto", "C0012026.ASC"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(contains(again.err, "movimenti aggiunti 0, gia' presenti 1")) << again.err;
}

}  // namespace
}  // namespace gestiva::importer
