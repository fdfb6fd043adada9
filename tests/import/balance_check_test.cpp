// SPDX-License-Identifier: GPL-3.0-or-later
// The bank's own balance against the account after the import: the
// sample statements (five movements from an opening 1500,00 to 2.307,14
// on 31/03/2026) with the balance each format states, agreeing and not,
// into a BANCA account and into the month files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/balance_check.h"
#include "import_fixture.h"
#include "month_fixture.h"
#include "platform/scripted.h"

namespace gestiva::importer::test {
namespace {

// Builds the sample statements in CSV, OFX and CAMT form with a closing balance of the test's
// choosing, then imports them and reads the verdict on that balance from the exit status and the
// error text. One table of cases feeds two tests, one for the bank account and one for the month
// files, so both must word the comparison alike. The other tests pick the balance to compare by
// hand and run three months in a row through one folder, where each month builds on the files
// before it.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE above records the failure but does not stop, and replace() at npos would throw, so
    // a missing text comes back unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The sample CSV with a footer stating `balance`, Italian style.
std::string csvWithFooter(const std::string& balance) {
    return fileText(sample("statement_it.csv")) + "\r\nSaldo contabile finale al 31/03/2026;;;;" + balance + "\r\n";
}

// The search text includes the amount, so the sample has to state 2307.14 itself. The new balance
// is written with a decimal point, unlike the CSV footer's comma.
std::string ofxWithLedgerBalance(const std::string& balance) {
    return replaced(fileText(sample("statement_1x.ofx")), "<BALAMT>2307.14", "<BALAMT>" + balance);
}

// The sample CAMT with its opening and closing booked balances.
std::string camtWithBalances(const std::string& closing) {
    // Both balances are marked CRDT, so `closing` is given without a sign. The text ends with the
    // <Ntry> tag it takes the place of; without it the first entry would lose its opening tag.
    const std::string balances =
        "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1500.00</Amt>"
        "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2026-01-01</Dt></Dt></Bal>\n"
        "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" +
        closing +
        "</Amt>"
        "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2026-03-31</Dt></Dt></Bal>\n"
        "      <Ntry>";
    // Only the first <Ntry> is replaced, which puts the balances once, ahead of all the entries.
    return replaced(fileText(sample("statement.camt.xml")), "<Ntry>", balances);
}

struct BalanceCase {
    const char* name;
    std::string bytes;
    // Also tells the tests what to expect on disk: empty means the file is written, anything here
    // means a trial that leaves none.
    std::vector<std::string> more;  // --prova
    std::string line;               // after "Saldo della banca al 31/03/2026: "
    int status;
};

// The movements bring 1500,00 to 2.307,14, and the difference is told from the account's side: a
// stated 2.341,14 leaves 34,00 missing, a stated 2.273,14 leaves 34,00 too many.
std::vector<BalanceCase> balanceCases() {
    return {
        {"CSV footer, agreeing", csvWithFooter("2.307,14"), {}, "2.307,14 - il conto concorda", ExitDone},
        {"CSV footer, 34,00 missing",
         csvWithFooter("2.341,14"),
         {},
         "2.341,14 - il conto da' 2.307,14: mancano 34,00",
         ExitBalanceDiffers},
        {"CSV footer, 34,00 more, on trial",
         csvWithFooter("2.273,14"),
         {"--prova"},
         "2.273,14 - il conto da' 2.307,14: 34,00 in piu'",
         ExitBalanceDiffers},
        {"OFX LEDGERBAL, agreeing", ofxWithLedgerBalance("2307.14"), {}, "2.307,14 - il conto concorda", ExitDone},
        {"OFX LEDGERBAL, 34,00 missing",
         ofxWithLedgerBalance("2341.14"),
         {},
         "2.341,14 - il conto da' 2.307,14: mancano 34,00",
         ExitBalanceDiffers},
        {"CAMT CLBD, agreeing", camtWithBalances("2307.14"), {}, "2.307,14 - il conto concorda", ExitDone},
        {"CAMT CLBD, 34,00 missing",
         camtWithBalances("2341.14"),
         {},
         "2.341,14 - il conto da' 2.307,14: mancano 34,00",
         ExitBalanceDiffers},
    };
}

TEST(BalanceCheck, BancaComparesItsRunningBalanceAtTheStatedDay) {
    for (const BalanceCase& c : balanceCases()) {
        SCOPED_TRACE(c.name);
        Folder folder;
        // The same name without an extension serves all three formats and no --formato is given,
        // so the format has to be found from the content.
        std::vector<std::string> args = {folder.statementFile("estratto", c.bytes),
                                         "--conto",
                                         "C0012026.ASC",
                                         "--nuovo",
                                         "--saldo-iniziale",
                                         "1500"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ImportRun run = folder.importBank(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        // The closing newline is part of the match, so nothing may follow the expected wording on
        // its line.
        EXPECT_NE(run.err.find("importa: C0012026.ASC: Saldo della banca al 31/03/2026: " + c.line + "\n"),
                  std::string::npos)
            << run.err;
        // A balance that differs changes the exit status but does not hold back the account: only
        // the trial leaves no file.
        EXPECT_EQ(std::filesystem::exists(folder / "C0012026.ASC"), c.more.empty());
    }
}

TEST(BalanceCheck, TheMonthFilesCompareTheirRunningBalanceAtTheStatedDay) {
    for (const BalanceCase& c : balanceCases()) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, so that no month file of an earlier case enters the next
        // balance.
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        std::vector<std::string> more = {"--saldo-iniziale", "1500", "--altre-entrate", "1", "--altre-uscite", "2"};
        more.insert(more.end(), c.more.begin(), c.more.end());
        const MonthRun result = importCsv(run, c.bytes, more);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find("importa: CA026M03.CCA: Saldo della banca al 31/03/2026: " + c.line + "\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(run.fileExists("CA026M03.CCA"), c.more.empty());
    }
}

// The stated balance the check takes, and the day an opening balance is
// compared at: before that day's movements.
TEST(BalanceCheck, TheLatestClosingBalanceIsTheOneCompared) {
    BankStatement s;
    s.balances = {{1, StatementDate{1, 3, 2026}, true, "100.00", false},
                  {2, StatementDate{31, 3, 2026}, true, "200.00", false},
                  {3, StatementDate{31, 3, 2026}, false, "300.00", true},
                  {4, StatementDate{15, 3, 2026}, false, "400.00", false}};
    const StatedBalance* chosen = balanceToCheck(s);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->line, 3);
    // The amount text has no sign; the last field, true here, makes 300.00 negative.
    EXPECT_EQ(statedValue(*chosen), -300.0f);
    // 1234567.5 is held exactly by a float, so the check sees the grouping and the two decimals,
    // not rounding.
    EXPECT_EQ(italianAmount(-1234567.5f), "-1.234.567,50");
    EXPECT_EQ(italianAmount(0.05f), "0,05");

    Folder folder;
    // The opening balance bears the day of the salary. Before that day's movements the account
    // holds 1.000,00, after them 3.000,00, so it agrees only if compared before.
    const std::string csv =
        "Data;Descrizione;Importo\r\nSaldo iniziale al 02/03/2026;;1.000,00\r\n"
        "02/03/2026;Stipendio;2.000,00\r\n03/03/2026;Affitto;-700,00\r\n";
    const ImportRun run = folder.importBank(
        {folder.statementFile("e.csv", csv), "--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1000"});
    EXPECT_EQ(run.status, ExitDone) << run.err;
    EXPECT_NE(run.err.find("Saldo della banca al 02/03/2026: 1.000,00 - il conto concorda"), std::string::npos)
        << run.err;
}

// Three monthly statements as the bank writes them, preamble and footer
// included, imported one a month with no editing: each month ends on the
// bank's own balance, and a card payment keeps the shop's name.
TEST(BalanceCheck, ThreeMonthlyStatementsAsTheBankWroteThem) {
    struct Month {
        const char* file;
        std::string csv;
    };
    const auto statement = [](const std::string& month, const std::string& opening, const std::string& rows,
                              const std::string& closing, const std::string& lastDay) {
        return "Estratto conto corrente n. 000012345\r\nSaldo iniziale al 01/" + month + "/2026;" + opening +
               "\r\n\r\nData;Valuta;Descrizione;Importo\r\n" + rows + "\r\nSaldo finale al " + lastDay + "/" + month +
               "/2026;" + closing + "\r\nTotale movimenti;;;\r\nDocumento non valido ai fini fiscali\r\n";
    };
    // Each closing is the next opening: 1.000,00 + 2.000,00 - 85,40 = 2.914,60, then + 2.000,00 -
    // 120,35 = 4.794,25, then + 2.000,00 - 42,10 = 6.752,15.
    const std::vector<Month> months = {
        {"CA026M01.CCA",
         statement("01", "1.000,00",
                   "02/01/2026;02/01/2026;ACCREDITO STIPENDIO DICEMBRE;2.000,00\r\n"
                   "10/01/2026;10/01/2026;PAGAMENTO POS 09/01/2026 ORE 18:02 CARTA *4821 ESSELUNGA MILANO;-85,40\r\n",
                   "2.914,60", "31")},
        {"CA026M02.CCA",
         statement("02", "2.914,60",
                   "02/02/2026;02/02/2026;ACCREDITO STIPENDIO GENNAIO;2.000,00\r\n"
                   "14/02/2026;14/02/2026;ADDEBITO DIRETTO SDD ENEL ENERGIA RIF. 000123456789;-120,35\r\n",
                   "4.794,25", "28")},
        {"CA026M03.CCA",
         statement("03", "4.794,25",
                   "02/03/2026;02/03/2026;ACCREDITO STIPENDIO FEBBRAIO;2.000,00\r\n"
                   "20/03/2026;20/03/2026;PAGAMENTO POS 20/03/2026 CARTA *4821 ESSELUNGA VIA ROMA;-42,10\r\n",
                   "6.752,15", "31")},
    };
    // One run is shared by the three months, which must go in calendar order.
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    for (std::size_t i = 0; i < months.size(); ++i) {
        SCOPED_TRACE(months[i].file);
        std::vector<std::string> more;
        // Only January is given an opening balance; February and March have to agree without the
        // option.
        if (i == 0) more = {"--saldo-iniziale", "1000"};
        const MonthRun result = importCsv(run, months[i].csv, more);
        // Stops at the first failed month, since the later ones would fail only as a result.
        ASSERT_EQ(result.status, ExitDone) << result.err;
        EXPECT_NE(result.err.find(std::string(months[i].file) + ": Saldo della banca al "), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("- il conto concorda"), std::string::npos) << result.err;
        // The footer line is reported as no movement and still supplies the balance compared
        // above.
        EXPECT_NE(result.err.find("riga 8 non e' un movimento: 'Saldo finale al "), std::string::npos) << result.err;
    }
    // Operation 0 is the salary, 1 the payment. The note keeps the kind of payment and the payee,
    // and drops the date, time, card number and reference.
    EXPECT_EQ(monthOf(run.readFile("CA026M01.CCA")).operations[1].note, "POS ESSELUNGA MILANO");
    EXPECT_EQ(monthOf(run.readFile("CA026M02.CCA")).operations[1].note, "SDD ENEL ENERGIA");
    EXPECT_EQ(monthOf(run.readFile("CA026M03.CCA")).operations[1].note, "POS ESSELUNGA VIA ROMA");
}

}  // namespace
}  // namespace gestiva::importer::test
