// SPDX-License-Identifier: GPL-3.0-or-later
// Statements made to cost minutes or gigabytes, or to be taken for what
// they are not: each is refused at once, at its bound, with a message that
// says why and where, and nothing is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_statement.h"
#include "import/ofx_statement.h"
#include "import_fixture.h"

namespace gestiva::importer::test {
namespace {

// Builds statements in memory, writes each into a folder of its own and runs the bank import on it
// with these arguments, which ask for a new account. One test expects a failed run, its message
// and no account file; the other expects input that is long but within the bounds to be imported.
// Two of the sizes are computed from LargestOfx and LongestCsvLine, so those cases move with the
// bounds.
const std::vector<std::string> NewAccount = {"--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "0"};

// The statement's path goes first and the account options after it, as on the command line.
ImportRun newAccountFrom(const Folder& folder, const std::string& name, const std::string& bytes) {
    std::vector<std::string> args = {folder.statementFile(name, bytes)};
    args.insert(args.end(), NewAccount.begin(), NewAccount.end());
    return folder.importBank(args);
}

// Reserves the whole length first, so a text of a megabyte is built without being copied as it
// grows. Zero times gives an empty text.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The sample OFX 1.x with `body` in place of its transactions.
std::string ofxWith(const std::string& body) {
    const std::string ofx = fileText(sample("statement_1x.ofx"));
    // The cut runs from the first transaction to the end of the list, so the sample must contain
    // both tags. Its header and closing tags stay, and only the body differs from a good file.
    const std::size_t from = ofx.find("<STMTTRN>"), to = ofx.find("</BANKTRANLIST>");
    return ofx.substr(0, from) + body + ofx.substr(to);
}

const std::string Transaction =
    "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20260115\n<TRNAMT>-1.00\n<FITID>1\n<NAME>Movimento\n</STMTTRN>\n";

TEST(HostileStatements, EachIsRefusedAtItsBoundWithItsMessage) {
    const std::string camt = fileText(sample("statement.camt.xml"));
    const std::string csvHeader = "Data;Descrizione;Importo\n05/03/2026;Spesa;-1,00\n";
    struct Case {
        const char* what;
        std::string bytes;
        // Looked for after the file's name and a colon; it may be just the beginning of what is
        // told.
        std::string message;
    };
    // The sizes follow from the pieces: the long CSV line is 11 + 1048576 + 6 = 1048593 bytes, its
    // line end not counted. Entity b is 100 times 1000 characters, and 30000 uses of it would make
    // 3 GB. The division by the transaction's size rounds down, hence the one more that passes the
    // bound.
    const std::vector<Case> cases = {
        {"CAMT whose entity is used many times (132 KB gave 3 GB)",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [\n<!ENTITY a \"" + std::string(1000, 'x') +
             "\">\n<!ENTITY b \"" + repeated("&a;", 100) + "\">\n]>\n" +
             camt.substr(camt.find("<Document"))
                 .replace(camt.substr(camt.find("<Document")).find("Prelievo ATM"), 12, repeated("&b;", 30000)),
         "riga 2: il file dichiara un DOCTYPE (e forse delle entita'): un estratto CAMT non ne ha bisogno"},
        {"CAMT with a document type and no entity",
         "<?xml version=\"1.0\"?>\n<!-- la banca -->\n<!DOCTYPE Document SYSTEM \"camt.dtd\">\n" +
             camt.substr(camt.find("<Document")),
         "riga 3: il file dichiara un DOCTYPE"},
        {"CSV line of 1 MiB", csvHeader + "06/03/2026;" + std::string(1 << 20, 'x') + ";-1,00\n",
         "riga 3: riga lunga 1048593 byte, oltre i 64 KiB di una riga di un estratto"},
        {"CSV quoted field never closed, over many lines",
         csvHeader + "06/03/2026;\"" + repeated(std::string(1000, 'y') + "\n", 100) + ";-1,00\n",
         "riga 3: campo tra virgolette oltre i 64 KiB (virgolette mai chiuse?)"},
        {"OFX larger than the bound", ofxWith(repeated(Transaction, LargestOfx / Transaction.size() + 1)),
         "file OFX di 1024 KiB, oltre i 1024 KiB che si leggono"},
        {"OFX of 16,000 transactions never closed (116 s for libofx)",
         ofxWith(Transaction + repeated("<STMTTRN>\n<TRNAMT>-1.00\n", 16000)),
         "riga 46: <STMTTRN> senza il suo </STMTTRN>: ogni movimento OFX si chiude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        // The name has no extension, so the format has to be told from the content.
        const ImportRun run = newAccountFrom(folder, "estratto", c.bytes);
        EXPECT_EQ(run.status, ExitFailed);
        EXPECT_NE(run.err.find("estratto: " + c.message), std::string::npos) << run.err.substr(0, 400);
        EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
    }
}

// A CAMT file is found as such after a prolog of any length, and a CSV
// line just within the bound is read.
TEST(HostileStatements, LongPrologsAndLinesWithinTheBoundAreRead) {
    const std::string camt = fileText(sample("statement.camt.xml"));
    // The long comment and the 500 short ones of 18 bytes put the Document element more than 17000
    // bytes into the file.
    const std::string prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + std::string(8000, 'x') +
                               " -->\n<?banca versione=\"2\"?>\n" + repeated("<!-- commento -->\n", 500);
    Folder folder;
    const ImportRun run = newAccountFrom(folder, "lungo.xml", prolog + camt.substr(camt.find("<Document")));
    ASSERT_EQ(run.status, ExitDone) << run.err;
    EXPECT_NE(run.err.find("movimenti aggiunti 5"), std::string::npos) << run.err;

    Folder other;
    // Date and amount with their separators take 17 bytes, so the line ends 23 bytes under the
    // bound.
    const std::string description(LongestCsvLine - 40, 'z');
    const ImportRun csv =
        newAccountFrom(other, "riga.csv", "Data;Descrizione;Importo\n05/03/2026;" + description + ";-1,00\n");
    ASSERT_EQ(csv.status, ExitDone) << csv.err.substr(0, 300);
}

}  // namespace
}  // namespace gestiva::importer::test
