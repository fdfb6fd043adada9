// SPDX-License-Identifier: GPL-3.0-or-later
// A month the import writes is the month the ledger saves when the same
// operations are typed and the balance calculated: the same file bytes,
// and, loaded in the ledger, the same month listing and balance report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/program.h"
#include "tests/import/month_fixture.h"
#include "tests/ledger/paced_run.h"
#include "tests/support/keys.h"

namespace gestiva::importer {
namespace {

namespace keys = test_support::keys::ledger;
using ledger::testing::PacedRun;

// The operations of the statement as a user types them: day, account code,
// note (code page 437, typed as key codes) and amount.
struct Typed {
    std::string day, code, note, amount;
};

// The bank's CSV as it comes: a preamble, a header by its Italian names,
// money out and money in in two columns with decimal commas, the rows out
// of date order.
const std::string marchCsv =
    "Conto corrente n. 1234567;;;;\r\n"
    "Movimenti dal 01/03/2026 al 31/03/2026;;;;\r\n"
    "\r\n"
    "Data contabile;Data valuta;Descrizione;Dare;Avere\r\n"
    "05/03/2026;05/03/2026;\"PAGAMENTO POS ESSELUNGA, caff\xC3\xA8  e  brioche\";12,34;\r\n"
    "01/03/2026;01/03/2026;BONIFICO A ROSSI AFFITTO MARZO;700,00;\r\n"
    "02/03/2026;27/02/2026;ACCREDITO STIPENDIO;;2.000,00\r\n"
    "10/03/2026;10/03/2026;ENEL ENERGIA;120,35;\r\n"
    "20/03/2026;20/03/2026;RIMBORSO 730;;0,10\r\n";
const std::vector<Typed> typed = {
    {"1", "1", "BONIFICO A ROSSI AFFITTO MARZO", "-700.00"},
    {"2", "1", "Stipendio", "2000.00"},
    {"5", "2", "POS ESSELUNGA caff{#138} e brioche", "-12.34"},
    {"10", "3", "ENEL ENERGIA", "-120.35"},
    {"20", "2", "RIMBORSO 730", "0.10"},
};

// From the entry sub-menu: the listing of the whole month in the short
// form on paper, then the balance report on paper, and the end.
const std::string listAndReport = keys::entryMenu::MonthListing + keys::line("0") + keys::line("0") + keys::Yes +
                                  keys::Yes + "x" + keys::entryMenu::Back + keys::mainMenu::MonthlyMenu +
                                  keys::monthlyMenu::BalanceReport + keys::Yes + keys::monthlyMenu::Back +
                                  keys::mainMenu::Quit;

TEST(MonthImportInTheLedger, SameBytesListingAndReportAsTheMonthTyped) {
    PacedRun typedRun;
    typedRun.writeFile("GEN.ASC", test::chartText());
    std::string script = keys::newMonth("1000");
    for (const Typed& t : typed) script += keys::operation(t.day, t.code, t.note, t.amount);
    script += keys::EndOfMonth + keys::Yes + keys::saveAs("3", "026");  // saved
    script += keys::Yes + keys::Enter + keys::Yes + keys::Yes;          // calculated, saved again with the results
    typedRun.keys(script + listAndReport);
    EXPECT_EQ(typedRun.run(ledger::run), RunEnd::Returned);

    PacedRun importedRun;
    importedRun.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun imported = test::importCsv(importedRun, marchCsv, {"--saldo-iniziale", "1000"});
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    importedRun.keys(keys::loadMonth("3", "026") + listAndReport);
    EXPECT_EQ(importedRun.run(ledger::run), RunEnd::Returned);

    const std::string bytes = typedRun.readFile("CA026M03.CCA");
    EXPECT_EQ(importedRun.readFile("CA026M03.CCA"), bytes);
    EXPECT_NE(bytes.find("POS ESSELUNGA caff\x8A e brioche\r"), std::string::npos) << bytes;
    const std::string paper = typedRun.printed();
    EXPECT_NE(paper.find("B I L A N C I O  del MARZO      2026"), std::string::npos) << paper;
    EXPECT_NE(paper.find(" 4  20   2 Rimborsi"), std::string::npos) << paper;  // the listing's last row
    EXPECT_EQ(importedRun.printed(), paper);
}

TEST(MonthImportInTheLedger, OperationsAfterThoseOfTheFileAsContinuingTheMonth) {
    // A month file holding the rent and the electricity bill already.
    const std::string earlier =
        "Data contabile;Data valuta;Descrizione;Dare;Avere\r\n"
        "01/03/2026;01/03/2026;BONIFICO A ROSSI AFFITTO MARZO;700,00;\r\n"
        "10/03/2026;10/03/2026;ENEL ENERGIA;120,35;\r\n";
    PacedRun importedRun;
    importedRun.writeFile("GEN.ASC", test::chartText());
    ASSERT_EQ(test::importCsv(importedRun, earlier, {"--saldo-iniziale", "1000"}).status, ExitDone);
    const std::string before = importedRun.readFile("CA026M03.CCA");

    // The whole month's statement adds the three others, after those two.
    const test::MonthRun imported = test::importCsv(importedRun, marchCsv);
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    EXPECT_NE(imported.err.find("3 operazioni aggiunte, 2 gia' presenti"), std::string::npos) << imported.err;
    importedRun.keys(keys::loadMonth("3", "026") + listAndReport);
    EXPECT_EQ(importedRun.run(ledger::run), RunEnd::Returned);

    // The same three typed after loading the earlier file, in date order.
    PacedRun typedRun;
    typedRun.writeFile("GEN.ASC", test::chartText());
    typedRun.writeFile("CA026M03.CCA", before);
    std::string script = keys::loadMonth("3", "026") + keys::entryMenu::ContinueMonth;
    for (const Typed& t : typed)
        if (t.day == "2" || t.day == "5" || t.day == "20") script += keys::operation(t.day, t.code, t.note, t.amount);
    script += keys::EndOfMonth + keys::Yes + keys::Yes;         // saved under its own name
    script += keys::Yes + keys::Enter + keys::Yes + keys::Yes;  // calculated, saved again
    typedRun.keys(script + listAndReport);
    EXPECT_EQ(typedRun.run(ledger::run), RunEnd::Returned);

    EXPECT_EQ(importedRun.readFile("CA026M03.CCA"), typedRun.readFile("CA026M03.CCA"));
    EXPECT_NE(typedRun.printed().find(" 4  20   2 Rimborsi"), std::string::npos) << typedRun.printed();
    EXPECT_EQ(importedRun.printed(), typedRun.printed());
}

}  // namespace
}  // namespace gestiva::importer
