// SPDX-License-Identifier: GPL-3.0-or-later
// The bank's descriptions made readable: the texts Italian banks write,
// each with the text BANCA and the month's note should show.

#include <gtest/gtest.h>

#include "import/bank_movement.h"
#include "import/month_note.h"
#include "import/readable_description.h"

namespace gestiva::importer {
namespace {

TEST(ReadableDescription, BankTextsAsShown) {
    struct Case {
        const char* bank;
        const char* readable;
    };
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
    EXPECT_EQ(noteOfDescription(card), "POS Esselunga Milano Viale Piave");
    StatementMovement m;
    m.booking = {1, 1, 2026};
    m.description = card;
    m.amountText = "12.30";
    EXPECT_EQ(bankMovement(m).description, "POS Esselunga Milan");  // 19 characters
}

}  // namespace
}  // namespace gestiva::importer
