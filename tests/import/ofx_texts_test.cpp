// SPDX-License-Identifier: GPL-3.0-or-later
// A movement's text from OFX's NAME, cut at 32 characters by the format,
// and MEMO, which banks fill with the rest or with the whole text.

#include <gtest/gtest.h>

#include <string>

#include "import/ofx_statement.h"
#include "import_fixture.h"

namespace gestiva::importer::test {
namespace {

TEST(OfxTexts, NameAndMemo) {
    struct Case {
        const char* name;
        const char* memo;
        const char* description;
    };
    const Case cases[] = {
        // 32 characters, cut: MEMO continues it.
        {"PAGAMENTO POS 01/01 CARTA *48211", "ESSELUNGA MILANO", "PAGAMENTO POS 01/01 CARTA *48211 ESSELUNGA MILANO"},
        // MEMO holds the whole text.
        {"PAGAMENTO POS 01/01 CARTA *48211", "pagamento pos 01/01 carta *48211 ESSELUNGA",
         "pagamento pos 01/01 carta *48211 ESSELUNGA"},
        {"Stipendio", "Stipendio gennaio 2026", "Stipendio gennaio 2026"},
        // A NAME that is not cut: MEMO is a note of its own.
        {"Esselunga", "spesa della settimana", "Esselunga"},
        {"", "Solo memo", "Solo memo"},
        {"Solo nome", "", "Solo nome"},
    };
    for (const Case& c : cases) EXPECT_EQ(ofxDescription(c.name, c.memo), c.description) << c.name;
}

TEST(OfxTexts, ReadFromTheFile) {
    std::string ofx = fileText(sample("statement_1x.ofx"));
    const std::string name = "<NAME>Prelievo ATM";
    ofx.replace(ofx.find(name), name.size(), "<NAME>PRELIEVO BANCOMAT 10/02/2026 ORE\n<MEMO>18:40 ATM INTESA VIA ROMA");
    Folder folder;
    const std::string path = folder.statementFile("e.ofx", ofx);
    const BankStatement read = readOfxStatement(path, ofx);
    ASSERT_EQ(read.movements.size(), 5u);
    EXPECT_EQ(read.movements[2].description, "PRELIEVO BANCOMAT 10/02/2026 ORE 18:40 ATM INTESA VIA ROMA");
    ASSERT_EQ(read.balances.size(), 1u);
    EXPECT_EQ(read.balances[0].amountText, "2307.14");
    EXPECT_EQ(read.balances[0].line, 79);  // a line more before it
}

}  // namespace
}  // namespace gestiva::importer::test
