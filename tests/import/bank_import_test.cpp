// SPDX-License-Identifier: GPL-3.0-or-later
// "importa banca" against an account: nothing doubled by a second import
// or an overlapping statement, movements outside the year left out, the rows
// of the account and --righe, --prova, the statements and accounts that stop
// it (the account left byte for byte as it was), and the command lines it
// refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "import_fixture.h"

namespace gestiva::importer::test {
namespace {

const std::string Header = "Data;Valuta;Descrizione;Importo\r\n";

// A new account of 2026 from these CSV lines (after the header).
ImportRun newAccount(const Folder& folder, const std::string& lines, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {folder.statementFile("first.csv", Header + lines),
                                     "--conto",
                                     "C0012026.ASC",
                                     "--nuovo",
                                     "--saldo-iniziale",
                                     "1000"};
    args.insert(args.end(), more.begin(), more.end());
    return folder.importBank(args);
}

ImportRun importInto(const Folder& folder, const std::string& csv, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {folder.statementFile("next.csv", csv), "--conto", "C0012026.ASC"};
    args.insert(args.end(), more.begin(), more.end());
    return folder.importBank(args);
}

bool says(const ImportRun& run, const std::string& text) { return run.err.find(text) != std::string::npos; }

// The closing row and maxRows of an account file: its second line's
// seventh and first numbers.
std::pair<int, int> closingAndMaxRows(const std::string& file) {
    std::istringstream head(file.substr(file.find('\n') + 1));
    std::vector<double> v(9);
    for (double& x : v) head >> x;
    return {static_cast<int>(v[6]), static_cast<int>(v[0])};
}

const std::string January = "10/01/2026;;Affitto;-650,00\r\n20/01/2026;;Luce;-80,00\r\n";

TEST(BankImport, TheSameStatementTwiceAddsNothing) {
    Folder folder;
    ASSERT_EQ(newAccount(folder, January).status, ExitDone);
    const std::string before = folder.account();
    const ImportRun again = importInto(folder, Header + January);
    EXPECT_EQ(again.status, ExitDone) << again.err;
    EXPECT_TRUE(says(again, "movimenti aggiunti 0, gia' presenti 2, fuori dall'anno 2026 0")) << again.err;
    EXPECT_EQ(folder.account(), before);
}

TEST(BankImport, AnOverlappingStatementAddsOnlyTheNewMovements) {
    Folder folder;
    ASSERT_EQ(newAccount(folder, January).status, ExitDone);
    // Newest first, as banks list them; "Luce" is there once already, so
    // of its two equal movements one is new; a blank or comma more in the
    // description is the same description.
    const ImportRun run = importInto(folder, Header +
                                                 "05/02/2026;;Gas;-40,00\r\n"
                                                 "20/01/2026;;Luce;-80,00\r\n"
                                                 "20/01/2026;;Luce;-80,00\r\n"
                                                 "10/01/2026;;Affitto, ;-650,00\r\n"
                                                 "10/01/2026;;Affitto;-650,01\r\n");
    ASSERT_EQ(run.status, ExitDone) << run.err;
    EXPECT_TRUE(says(run, "movimenti aggiunti 3, gia' presenti 2, fuori dall'anno 2026 0")) << run.err;
    const std::string file = folder.account();
    // After the two rows that were there, the new ones in date order.
    const std::size_t rent = file.find("\r\n10/1,Affitto,D");
    const std::size_t added = file.find("\r\n10/1,Affitto,D", rent + 1);
    const std::size_t light = file.find("\r\n20/1,Luce,D", added);
    const std::size_t gas = file.find("\r\n5/2,Gas,D", light);
    EXPECT_NE(rent, std::string::npos);
    EXPECT_NE(added, std::string::npos);
    EXPECT_NE(light, std::string::npos);
    EXPECT_NE(gas, std::string::npos) << file;
    EXPECT_EQ(closingAndMaxRows(file).first, 7);
}

TEST(BankImport, MovementsOutsideTheYearAreCountedAndLeftOut) {
    Folder folder;
    const ImportRun run = newAccount(folder, "31/12/2025;;Vecchio;-1,00\r\n" + January + "01/01/2027;;Nuovo;2,00\r\n");
    ASSERT_EQ(run.status, ExitDone) << run.err;
    EXPECT_TRUE(says(run, "movimenti aggiunti 2, gia' presenti 0, fuori dall'anno 2026 2")) << run.err;
    const std::string file = folder.account();
    EXPECT_EQ(file.find("Vecchio"), std::string::npos);
    EXPECT_EQ(file.find("Nuovo"), std::string::npos);
    // Rows needed: the opening row, two movements and three closing rows
    // (closingRow 4, so 6), and 20 more.
    EXPECT_EQ(closingAndMaxRows(file), std::make_pair(4, 26));
}

// Three monthly imports into an account of few rows: one that needs more
// rows raises "Operazioni massime" to the rows it needs and 20 more, and
// says so; one that fits leaves them; --righe still sets them, and one
// too few for the movements stops the import.
TEST(BankImport, AnAccountGrowsThroughMonthlyImportsAndRigheStillSetsItsRows) {
    Folder folder;
    ASSERT_EQ(newAccount(folder, January, {"--righe", "6"}).status, ExitDone);
    const std::string before = folder.account();
    EXPECT_EQ(closingAndMaxRows(before), std::make_pair(4, 6));
    const std::string february = Header + "01/02/2026;;Gas;-40,00\r\n02/02/2026;;Acqua;-30,00\r\n";

    const ImportRun tooFew = importInto(folder, february, {"--righe", "7"});
    EXPECT_EQ(tooFew.status, ExitFailed);
    EXPECT_TRUE(says(tooFew, "--righe 7 non basta: servono 8 righe")) << tooFew.err;
    EXPECT_EQ(folder.account(), before);

    const ImportRun second = importInto(folder, february);
    ASSERT_EQ(second.status, ExitDone) << second.err;
    EXPECT_TRUE(says(second, "C0012026.ASC: Operazioni massime portate da 6 a 28")) << second.err;
    EXPECT_EQ(closingAndMaxRows(folder.account()), std::make_pair(6, 28));

    std::string march = Header;
    for (int day = 1; day <= 21; ++day)
        march += std::to_string(day) + "/03/2026;;Spesa " + std::to_string(day) + ";-1\r\n";
    const ImportRun third = importInto(folder, march);
    ASSERT_EQ(third.status, ExitDone) << third.err;
    EXPECT_TRUE(says(third, "Operazioni massime portate da 28 a 49")) << third.err;
    EXPECT_EQ(closingAndMaxRows(folder.account()), std::make_pair(27, 49));

    const ImportRun fits = importInto(folder, Header + "01/04/2026;;Gas;-40,00\r\n");
    ASSERT_EQ(fits.status, ExitDone) << fits.err;
    EXPECT_FALSE(says(fits, "Operazioni massime")) << fits.err;
    EXPECT_EQ(closingAndMaxRows(folder.account()), std::make_pair(28, 49));

    const ImportRun set = importInto(folder, Header + "02/04/2026;;Luce;-10,00\r\n", {"--righe", "31"});
    ASSERT_EQ(set.status, ExitDone) << set.err;
    EXPECT_EQ(closingAndMaxRows(folder.account()), std::make_pair(29, 31));
}

TEST(BankImport, ProvaListsTheRowsAndWritesNothing) {
    Folder folder;
    const ImportRun trial = newAccount(folder, "05/03/2026;04/03/2026;Universit\xC3\xA0;-1.234,56\r\n", {"--prova"});
    ASSERT_EQ(trial.status, ExitDone) << trial.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
    EXPECT_TRUE(says(trial, "movimenti da aggiungere 1")) << trial.err;
    // The row as the statement shows it: date, description, side, capital,
    // value date, days and the debit numbers (1234.56 x 302).
    EXPECT_NE(trial.out.find("5/3   Universita'        D       1,234.56  4/ 3 302     372837.12"), std::string::npos)
        << trial.out;
}

TEST(BankImport, InterestUsesTheStoredRateUnlessTassoIsGiven) {
    Folder folder;
    ASSERT_EQ(newAccount(folder, January, {"--tasso", "3", "--ritenuta", "20"}).status, ExitDone);
    const ImportRun run = importInto(folder, Header + "01/02/2026;;Gas;-40,00\r\n");
    ASSERT_EQ(run.status, ExitDone) << run.err;
    EXPECT_TRUE(says(run, "- Ritenuta fiscale  20  %")) << run.err;
    EXPECT_TRUE(says(run, " Risultato ")) << run.err;
    const std::string head = folder.account().substr(0, 200);
    EXPECT_NE(head.find(" 3             20 "), std::string::npos) << head;
}

TEST(BankImport, ABadStatementStopsWithItsLineAndLeavesTheAccount) {
    struct BadCase {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::string camt = fileText(sample("statement.camt.xml"));
    const std::string ofx = fileText(sample("statement_1x.ofx"));
    const std::vector<BadCase> cases = {
        {"no.csv", "Conto;123\r\n05/03/2026;a;1\r\n", "nessuna riga d'intestazione"},
        {"amount.csv", "Data;Descrizione;Saldo\r\n05/03/2026;a;1\r\n", "riga 1: manca la colonna dell'importo"},
        {"date.csv", Header + "05/03/2026;;a;1\r\n\r\n31/04/2026;;b;2\r\n", "riga 4: data non leggibile: '31/04/2026'"},
        {"value.csv", Header + "05/03/2026;5 marzo;a;1\r\n", "riga 2: data valuta non leggibile"},
        {"sum.csv", Header + "05/03/2026;;a;uno\r\n", "riga 2: importo non leggibile: 'uno'"},
        {"zero.csv", Header + "05/03/2026;;a;1\r\n06/03/2026;;b;0,00\r\n", "riga 3: importo 0.00 non accettato"},
        {"quote.csv", Header + "05/03/2026;;\"aperte;1\r\n", "riga 2: virgolette aperte e mai chiuse"},
        {"cut.xml", camt.substr(0, camt.size() / 2), "XML danneggiato"},
        {"cut.ofx", ofx.substr(0, ofx.size() / 2), "riga 39: <STMTTRN> senza il suo </STMTTRN>"},
        {"bogus.ofx",
         ofx.substr(0, ofx.find("<FITID>20260210Pre")) + "<BOGUS>3\n" + ofx.substr(ofx.find("<FITID>20260210Pre")),
         "il file OFX e' danneggiato: riga 59: element \"BOGUS\" undefined (libofx)"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        ASSERT_EQ(newAccount(folder, January).status, ExitDone);
        const std::string before = folder.account();
        const ImportRun run = folder.importBank({folder.statementFile(c.name, c.bytes), "--conto", "C0012026.ASC"});
        EXPECT_EQ(run.status, ExitFailed);
        EXPECT_TRUE(says(run, c.name)) << run.err;
        EXPECT_TRUE(says(run, c.message)) << run.err;
        EXPECT_EQ(folder.account(), before);
    }
    // A statement that is not there, or not a file: named as what it is,
    // a FIFO never opened (the run would wait for a writer for ever).
    Folder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.csv").c_str(), 0600), 0);
    const std::pair<std::string, std::string> others[] = {
        {(folder / "nessuno.csv").string(), "nessuno.csv: file non trovato"},
        {folder.path().string(), ": e' una cartella, non un file"},
        {(folder / "fifo.csv").string(), "fifo.csv: e' una FIFO (pipe con nome), non un file: non si legge"},
        {"/dev/zero", "/dev/zero: e' un dispositivo, non un file"},
    };
    for (const auto& [path, message] : others) {
        SCOPED_TRACE(path);
        const ImportRun run = folder.importBank({path, "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "0"});
        EXPECT_EQ(run.status, ExitFailed);
        EXPECT_TRUE(says(run, message)) << run.err;
    }
    // The truncated XML is told at its line.
    const ImportRun cut = folder.importBank({folder.statementFile("cut.xml", camt.substr(0, camt.size() / 2)),
                                             "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "0"});
    EXPECT_TRUE(says(cut, "cut.xml: riga ")) << cut.err;
}

TEST(BankImport, AccountsThatStopTheImport) {
    Folder folder;
    const std::string csv = folder.statementFile("a.csv", Header + January);
    const ImportRun missing = folder.importBank({csv, "--conto", "C0012026.ASC"});
    EXPECT_EQ(missing.status, ExitFailed);
    EXPECT_TRUE(says(missing, "il conto non c'e'")) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
    // A folder or a FIFO under the account's name is told as such, with or
    // without --nuovo, and left as it is.
    for (const bool fifo : {false, true}) {
        Folder other;
        if (fifo)
            ASSERT_EQ(::mkfifo((other / "C0012026.ASC").c_str(), 0600), 0);
        else
            std::filesystem::create_directory(other / "C0012026.ASC");
        for (const bool create : {false, true}) {
            std::vector<std::string> args = {csv, "--conto", "C0012026.ASC"};
            if (create) args.insert(args.end(), {"--nuovo", "--saldo-iniziale", "0"});
            const ImportRun run = other.importBank(args);
            EXPECT_EQ(run.status, ExitFailed);
            EXPECT_TRUE(says(run, fifo ? "C0012026.ASC: e' una FIFO" : "C0012026.ASC: e' una cartella")) << run.err;
        }
        EXPECT_EQ(std::filesystem::is_fifo(other / "C0012026.ASC"), fifo);
    }

    // A bank file that ends inside its rows: BANCA's load gives failure 62.
    ASSERT_EQ(newAccount(folder, January).status, ExitDone);
    const std::string whole = folder.account();
    const std::string damaged = whole.substr(0, whole.size() / 2);
    writeText(folder / "C0012026.ASC", damaged);
    const ImportRun broken = folder.importBank({csv, "--conto", "C0012026.ASC"});
    EXPECT_EQ(broken.status, ExitFailed);
    EXPECT_TRUE(says(broken, "C0012026.ASC: errore 62")) << broken.err;
    EXPECT_EQ(folder.account(), damaged);

    const ImportRun again = folder.importBank({csv, "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1"});
    EXPECT_EQ(again.status, ExitFailed);
    EXPECT_TRUE(says(again, "il conto esiste gia'")) << again.err;
    EXPECT_EQ(folder.account(), damaged);
}

TEST(BankImport, CommandLinesThatCannotBeUsed) {
    Folder folder;
    const std::string csv = folder.statementFile("a.csv", Header + January);
    const std::vector<std::vector<std::string>> cases = {
        {csv},
        {"--conto", "C0012026.ASC"},
        {csv, "--conto", "CONTO.ASC"},
        {csv, "--conto", "C0012026.ASC", "--nuovo"},
        {csv, "--conto", "C0012026.ASC", "--saldo-iniziale", "5"},
        {csv, "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "100000000"},
        {csv, "--conto", "C0012026.ASC", "--righe", "3"},
        {csv, "--conto", "C0012026.ASC", "--righe", "dieci"},
        {csv, "--conto", "C0012026.ASC", "--formato", "xls"},
        {csv, "--conto", "C0012026.ASC", "--colonne", "data=1,importo=2"},
        {csv, "--conto", "C0012026.ASC", "--colonne", "data=1,descrizione=2,dare=3"},
        {csv, "--conto", "C0012026.ASC", "--colonne", "data=0,descrizione=2,importo=3"},
        {csv, "--conto", "C0012026.ASC", "--tasso"},
        {csv, "--conto", "C0012026.ASC", "--sconosciuta"},
        {csv, csv, "--conto", "C0012026.ASC"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ImportRun run = folder.importBank(args);
        EXPECT_EQ(run.status, ExitUsage) << run.err;
        EXPECT_TRUE(says(run, "importa: ")) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
}

}  // namespace
}  // namespace gestiva::importer::test
