// SPDX-License-Identifier: GPL-3.0-or-later
// The files banks hand out for the same five movements, each giving the
// same account: three CSV forms with their preamble and footer, the Excel
// downloads (.xlsx, .xls, made by make_spreadsheet_fixtures.py), a UTF-16
// "Unicode text"; and the files that hold no statement the importer reads,
// each told for what it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/spreadsheet_rows.h"
#include "import_fixture.h"

namespace gestiva::importer::test {
namespace {

// UTF-8 text as UTF-16 little-endian with its byte-order mark.
std::string utf16le(const std::string& utf8) {
    // The input must be whole UTF-8 sequences of one to three bytes: the following bytes are read
    // with no length check, and each character becomes a single 16-bit unit, with no surrogate
    // pairs.
    std::string bytes = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        // Unsigned, because a plain char may be signed, and 0xC3 would then be negative and pass
        // for a one-byte character.
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        std::size_t n = 1;
        // The three-byte case comes first, as its lead bytes are above 0xC0 too. In the two-byte
        // case à, 0xC3 0xA0, gives 3 << 6 | 0x20 = 0xE0.
        if (b >= 0xE0) {
            cp = ((b & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        } else if (b >= 0xC0) {
            cp = ((b & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        // Low byte first, as the mark FF FE announces: à goes out as E0 00.
        bytes.push_back(static_cast<char>(cp & 0xFF));
        bytes.push_back(static_cast<char>(cp >> 8));
        i += n;
    }
    return bytes;
}

// The five movements of statement_it.csv with a signed amount, UTF-8.
const std::string Signed =
    "Conto corrente 000012345 - Mario Rossi\n"
    "Saldo iniziale al 01/01/2026;1.500,00\n"
    "Data operazione;Data valuta;Descrizione;Importo\n"
    "15/01/2026;14/01/2026;Tasse, Universit\xC3\xA0;-1.234,56\n"
    "31/01/2026;01/02/2026;Stipendio gennaio;2.100,00\n"
    "10/02/2026;;Prelievo ATM;-100,00\n"
    "10/02/2026;;\"Pagamento POS; Caff\xC3\xA8\";-3,50\n"
    "05/03/2026;06/03/2026;Accredito cedole;45,20\n"
    "\n"
    "Saldo finale;;;2.307,14\n"
    "Totale operazioni: 5\n";

// Entrate and Uscite, newest first (two of a day in the order the
// account takes them), Windows-1252 and CRLF.
const std::string IncomeAndExpense =
    "Lista movimenti\r\n"
    "Data;Valuta;Causale;Entrate;Uscite\r\n"
    "05/03/2026;06/03/2026;Accredito cedole;45,20;\r\n"
    "10/02/2026;;Prelievo ATM;;100,00\r\n"
    "10/02/2026;;\"Pagamento POS; Caff\xE8\";;3,50\r\n"
    "31/01/2026;01/02/2026;Stipendio gennaio;2.100,00;\r\n"
    "15/01/2026;14/01/2026;Tasse, Universit\xE0;;1.234,56\r\n"
    ";;Saldo contabile al 31/03/2026;2.307,14;\r\n"
    "I dati non hanno valore di estratto conto\r\n";

TEST(StatementFiles, EveryFormGivesTheSameAccount) {
    const std::vector<std::string> newAccount = {"--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1500"};
    // Each call makes its own folder, so --nuovo meets no account of an earlier form. The
    // account's text is taken before that folder goes out of scope, and the run is handed back
    // through the reference.
    const auto imported = [&](const std::string& path, ImportRun& run) {
        Folder folder;
        std::vector<std::string> args = {path};
        args.insert(args.end(), newAccount.begin(), newAccount.end());
        run = folder.importBank(args);
        return withoutStamp(folder.account());
    };
    ImportRun reference;
    const std::string expected = imported(sample("statement_it.csv"), reference);
    ASSERT_EQ(reference.status, ExitDone) << reference.err;
    // Equal accounts alone would not show that the reference is right: this row proves that the
    // quoted semicolon did not split the description, which is cut at 19 characters, just before
    // the è.
    ASSERT_NE(expected.find("10/2,Pagamento POS; Caff,D,"), std::string::npos) << expected;

    Folder files;
    struct Form {
        const char* name;
        std::string path;
    };
    const std::vector<Form> forms = {
        {"Dare and Avere with a footer", files.statementFile("dare_avere.csv", fileText(sample("statement_it.csv")) +
                                                                                   "\r\nSaldo finale;;;;2.307,14\r\n")},
        {"signed amount, preamble and footer", files.statementFile("importo.csv", Signed)},
        {"Entrate and Uscite, footer", files.statementFile("entrate_uscite.csv", IncomeAndExpense)},
        {"xlsx", sample("statement.xlsx")},
        {"xlsx of the 1904 date system", sample("statement_1904.xlsx")},
        {"xls", sample("statement.xls")},
        {"UTF-16 text", files.statementFile("unicode.txt", utf16le(Signed))},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        ImportRun run;
        // The call fills run, so the status and messages can be checked only after this line.
        EXPECT_EQ(imported(f.path, run), expected);
        EXPECT_EQ(run.status, ExitDone) << run.err;
        // The closing balance is compared with the account: 1500 - 1234.56 + 2100 - 100 - 3.50 +
        // 45.20 = 2307.14, the figure in the footers.
        EXPECT_NE(run.err.find("- il conto concorda"), std::string::npos) << run.err;
    }
}

TEST(StatementFiles, AFileThatHoldsNoStatementSaysWhatItIs) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::string download = ": scarica i movimenti come CSV, Excel, OFX o CAMT";
    const std::string extract = ": estrai il file dei movimenti (CSV, Excel, OFX o CAMT) e importa quello";
    // Byte strings holding \0 carry an explicit length, to be kept in step with any edit, since a
    // literal alone would end at its first zero. Two rows start with PK 03 04: the one naming
    // movimenti.csv is reported as an archive, the one with xl/workbook.xml as a damaged Excel
    // file. The damaged Excel files get neither of the two hints.
    const std::vector<Case> cases = {
        {"estratto.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n",
         "e' un PDF" + download},
        {"foto.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "e' un'immagine" + download},
        {"scansione.jpg",
         std::string("\xFF\xD8\xFF\xE0\x00\x10"
                     "JFIF",
                     10),
         "e' un'immagine" + download},
        {"movimenti.zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "movimenti.csv",
         "e' un archivio ZIP" + extract},
        {"movimenti.csv.gz", std::string("\x1F\x8B\x08\0\0\0\0\0", 8), "e' un archivio compresso" + extract},
        {"ignoto.bin",
         std::string("\x01\x02\0\x03"
                     "Data;Importo",
                     16),
         "non e' un testo ne' un formato che importa conosca" + download},
        {"rotto.xlsx", std::string("PK\x03\x04", 4) + "xl/workbook.xml" + std::string(40, '\0'),
         "il file Excel (.xlsx) e' danneggiato"},
        {"rotto.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(64, '\0'),
         "il file Excel (.xls) e' danneggiato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const ImportRun run = folder.importBank(
            {folder.statementFile(c.name, c.bytes), "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "0"});
        EXPECT_EQ(run.status, ExitFailed);
        EXPECT_NE(run.err.find(c.name + std::string(": ") + c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
    }
}

TEST(StatementFiles, SpreadsheetDaysAndNumbers) {
    EXPECT_EQ(spreadsheetDayText(1), "01/01/1900");
    // Day 60 is left out between 59 and 61: Excel counts a 29/02/1900 that never existed, so up to
    // 59 the day is 31/12/1899 plus the number, and from 61 on it is 30/12/1899 plus the number.
    EXPECT_EQ(spreadsheetDayText(59), "28/02/1900");
    EXPECT_EQ(spreadsheetDayText(61), "01/03/1900");
    // 46086 is 64 days after 46022, the 31/12/2025 below, and 31 + 28 + 5 gives 5 March. The .75
    // is dropped, not rounded up to the next day.
    EXPECT_EQ(spreadsheetDayText(46086.75), "05/03/2026");  // a time of day after the day
    EXPECT_EQ(spreadsheetDayText(46022), "31/12/2025");
    EXPECT_EQ(spreadsheetDayText(0), "");
    // At least two decimals are written for a fraction, so 45.2 gains a zero, but a third is kept
    // and not rounded: 0.125 stays whole.
    EXPECT_EQ(spreadsheetNumberText(-1234.56), "-1234.56");
    EXPECT_EQ(spreadsheetNumberText(45.2), "45.20");
    EXPECT_EQ(spreadsheetNumberText(0.125), "0.125");
}

}  // namespace
}  // namespace gestiva::importer::test
