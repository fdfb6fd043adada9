// SPDX-License-Identifier: GPL-3.0-or-later
// The bank's descriptions made readable: the texts Italian banks write,
// each with the text BANCA and the month's note should show.

#include <gtest/gtest.h>

#include <filesystem>

#include "import/bank_movement.h"
#include "import/month_note.h"
#include "import/readable_description.h"
#include "import/rules.h"
#include "import_fixture.h"
#include "month_fixture.h"
#include "platform/scripted.h"

namespace gestiva::importer {
namespace {

TEST(ReadableDescription, BankTextsAsShown) {
    struct Case {
        const char* bank;
        const char* readable;
    };
    // BONIFICO A VOSTRO FAVORE becomes "Bonifico da", money coming in, while BONIFICO A FAVORE DI
    // becomes "Bonifico a". 9.05 after "alle" is dropped as a time, but 12.50 after Farmacia
    // stays. Where a date is taken out, the dashes or brackets around it go too, and tabs and
    // no-break spaces count as blanks. The literal with \xA0 is split because a C right after it
    // would be read as one more hex digit.
    const Case cases[] = {
        {"PAGAMENTO POS 01/01/2026 ORE 12:31 CARTA *4821 Esselunga Milano", "POS Esselunga Milano"},
        {"PAGAMENTO POS 01/01 ESSELUNGA", "POS ESSELUNGA"},
        {"Pagamento carta del 03/02/26 alle 9.05 CARTA N. ****4821 COOP ALLEANZA", "POS COOP ALLEANZA"},
        {"PAGAMENTO CON CARTA 5355 **** **** 1234 AMAZON.IT", "POS AMAZON.IT"},
        {"ADDEBITO DIRETTO SDD ENEL ENERGIA RIF. 000123456789 CID IT12ZZZ0000012345678", "SDD ENEL ENERGIA"},
        {"PRELIEVO BANCOMAT 12/03/2026 ORE 18.40 XXXX1234 ATM INTESA", "Prelievo ATM INTESA"},
        {"BONIFICO A VOSTRO FAVORE  ROSSI   MARIO CRO:0123456789 Stipendio marzo",
         "Bonifico da ROSSI MARIO Stipendio marzo"},
        {"BONIFICO A FAVORE DI Condominio Via Roma - 2026-03-05 -", "Bonifico a Condominio Via Roma"},
        {"IMPOSTA DI BOLLO E/C 31.03.2026", "Bollo E/C"},
        // Amounts and short numbers are not the bank's references.
        {"Farmacia 12.50 via Po 15", "Farmacia 12.50 via Po 15"},
        {"Caff\xC3\xA8\xC2\xA0"
         "Centrale\t(01/02/2026)",
         "Caff\xC3\xA8 Centrale"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(readableDescription(c.bank), c.readable) << c.bank;
}

TEST(ReadableDescription, BancaAndTheMonthShowTheShop) {
    const char* card = "PAGAMENTO POS 01/01/2026 ORE 12:31 CARTA *4821 Esselunga Milano Viale Piave";
    // The month's note takes all 32 characters of the readable text; BANCA's description, checked
    // below, stops in the middle of Milano.
    EXPECT_EQ(noteOfDescription(card), "POS Esselunga Milano Viale Piave");
    StatementMovement m;
    m.booking = {1, 1, 2026};
    m.description = card;
    m.amountText = "12.30";
    EXPECT_EQ(bankMovement(m).description, "POS Esselunga Milan");  // 19 characters
}

// A rule's note is what is kept instead of the bank's text, in the month
// and in BANCA (which reads the same rules file for its notes alone); the
// rule still matches the bank's whole text.
TEST(ReadableDescription, ARuleNoteIsKeptInsteadOfTheBankText) {
    // The first rule has an account and, after the colon, a note; the second has an account alone,
    // so its movement falls back to the readable bank text.
    const std::string rules = "esselunga = Spesa : Esselunga Viale Piave\nstipendio = Stipendio\n";
    const std::string csv =
        "Data;Descrizione;Importo\n02/03/2026;ACCREDITO STIPENDIO MARZO;2.000,00\n"
        "05/03/2026;PAGAMENTO POS 05/03/2026 CARTA *4821 ESSELUNGA 0123456;-85,40\n";
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun month = test::importCsv(run, csv, {"--saldo-iniziale", "0"}, rules);
    // A failed import stops the test here, since the month file is read and its operations are
    // indexed below with no count check.
    ASSERT_EQ(month.status, ExitDone) << month.err;
    const MonthLedger march = test::monthOf(run.readFile("CA026M03.CCA"));
    // MARZO shows that this note comes from the bank's text and not from the account name
    // Stipendio.
    EXPECT_EQ(march.operations[0].note, "Stipendio MARZO");
    EXPECT_EQ(march.operations[1].note, "Esselunga Viale Piave");

    test::Folder folder;
    const std::filesystem::path rulesFile = folder / "regole.txt";
    test::writeText(rulesFile, rules);
    const test::ImportRun bank =
        folder.importBank({folder.statementFile("e.csv", csv), "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale",
                           "0", "--regole", rulesFile.string()});
    ASSERT_EQ(bank.status, ExitDone) << bank.err;
    // The leading line end ties the match to the start of a row. A rule's note is cut like a bank
    // text: "Esselunga Viale Piave" has 21 characters and keeps 19. The expense gives D, the
    // income A.
    EXPECT_NE(folder.account().find("\r\n5/3,Esselunga Viale Pia,D,"), std::string::npos) << folder.account();
    EXPECT_NE(folder.account().find("\r\n2/3,Stipendio MARZO,A,"), std::string::npos) << folder.account();

    const Rules parsed = parseRuleNotes("/POS.*ESSELUNGA/ = Spesa alimentare : Esselunga\n");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].note, "Esselunga");
    // The pattern may match anywhere in the text, here after PAGAMENTO; where no rule matches,
    // noteFor gives an empty text.
    EXPECT_EQ(noteFor(parsed, "PAGAMENTO POS ESSELUNGA"), "Esselunga");
    EXPECT_EQ(noteFor(parsed, "BAR SPORT"), "");
    try {
        parseRuleNotes("esselunga = Spesa :\n");
        // Reached only if the parser did not throw; an exception of another type passes the catch
        // and fails the test too.
        ADD_FAILURE() << "a rule with an empty note was taken";
    } catch (const RulesError& e) {
        EXPECT_EQ(e.message, "manca la nota dopo \":\"");
    }
}

}  // namespace
}  // namespace gestiva::importer
