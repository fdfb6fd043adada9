// SPDX-License-Identifier: GPL-3.0-or-later
// The month import on statement movements built by hand: months chained in
// calendar order, duplicates, the opening balance of a new month,
// movements without a rule, the trial run, the failures that write
// nothing, and the same months from every format of a bank's statement.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/month_file.h"
#include "import/month_note.h"
#include "summary/summary.h"
#include "tests/import/month_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

using test::importMonth;
using test::monthOf;
using test::movement;
using test_support::contains;

// February to April 2026, each month out of booking-date order in places:
// a bank's CSV with one signed amount.
const std::string februaryToApril =
    "Data;Descrizione;Importo\n"
    "02/02/2026;ACCREDITO STIPENDIO GENNAIO;2.000,00\n"
    "05/02/2026;\"PAGAMENTO POS ESSELUNGA, MILANO\";-85,40\n"
    "01/02/2026;BONIFICO A ROSSI AFFITTO FEBBRAIO;-700,00\n"
    "02/03/2026;ACCREDITO STIPENDIO FEBBRAIO;2.000,00\n"
    "10/03/2026;ENEL ENERGIA BOLLETTA;-120,35\n"
    "10/03/2026;PAGAMENTO POS ESSELUNGA;-42,10\n"
    "01/03/2026;BONIFICO A ROSSI AFFITTO MARZO;-700,00\n"
    "01/04/2026;BONIFICO A ROSSI AFFITTO APRILE;-700,00\n"
    "15/04/2026;RIMBORSO ASSICURAZIONE;150,00\n"
    "03/04/2026;ESSELUNGA VIA ROMA;-60\n";

// The days of the month's operations, in file order. A date of 0 marks the first unused slot, so
// the loop stops there; the size test comes first because a full month has no such slot.
std::vector<float> daysOf(const MonthLedger& month) {
    std::vector<float> days;
    for (std::size_t n = 0; n < month.operations.size() && month.operations[n].date != 0; ++n)
        days.push_back(month.operations[n].date);
    return days;
}

// The running balance after the last operation. The month must hold at least one: with none, the
// index would wrap around below zero.
float lastBalance(const MonthLedger& month) { return month.operations[daysOf(month).size() - 1].balance; }

// Takes one CSV through the import and the year summary. By hand: February 1000 - 700 + 2000 -
// 85.40 = 2214.60, March 2214.60 - 700 + 2000 - 120.35 - 42.10 = 3352.15, April 3352.15 - 700 - 60
// + 150 = 2742.15.
TEST(MonthImport, ThreeMonthsChainTheirBalancesAndTheSummaryGivesTheTotals) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun imported = test::importCsv(run, februaryToApril, {"--saldo-iniziale", "1000"});
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    EXPECT_TRUE(contains(imported.err,
                         "importa: CA026M02.CCA: 3 operazioni aggiunte, 0 gia' presenti, saldo finale "
                         "2214.6\n"))
        << imported.err;

    const MonthLedger february = monthOf(run.readFile("CA026M02.CCA"));
    const MonthLedger march = monthOf(run.readFile("CA026M03.CCA"));
    const MonthLedger april = monthOf(run.readFile("CA026M04.CCA"));
    EXPECT_EQ(february.openingBalance, 1000.0f);
    // Exact float equality: a month's closing balance must become the next one's opening balance
    // without a further rounding on its way through the files.
    EXPECT_EQ(march.openingBalance, lastBalance(february));
    EXPECT_EQ(april.openingBalance, lastBalance(march));
    // Booking-date order, the statement's own order for the same day.
    EXPECT_EQ(daysOf(february), (std::vector<float>{1, 2, 5}));
    // Both movements of 10 March stay in the statement's order: the electricity bill at index 2,
    // the groceries, account 2, at index 3.
    EXPECT_EQ(daysOf(march), (std::vector<float>{1, 2, 10, 10}));
    EXPECT_EQ(march.operations[2].note, "ENEL ENERGIA BOLLETTA");
    EXPECT_EQ(march.operations[3].accountCode, 2.0f);
    EXPECT_EQ(february.operations[2].note, "POS ESSELUNGA MILANO");  // the comma made a blank
    // The balance was calculated: the results head each file.
    EXPECT_EQ(february.results.totalExpense, 785.4f);
    EXPECT_EQ(february.results.finalBalance, lastBalance(february));
    EXPECT_EQ(april.results.accountIncome[2], 150.0f);

    // The year summary reads the three months: the statement's totals by account.
    run.keys(test_support::keys::summary::year("026") + test_support::keys::summary::PrinterOn);
    EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
    const std::string paper = run.printed();
    EXPECT_TRUE(contains(paper, "Anno 026   Mesi:  2  /  3  /  4  / \r\n")) << paper;
    // Income is two salaries of 2000 and the 150 refund. Expense is 785.40 for February, 862.45
    // for March and 760 for April, 2407.85 together.
    EXPECT_TRUE(contains(paper, "Totale ENTRATE      4,150.00")) << paper;
    EXPECT_TRUE(contains(paper, "Totale USCITE       2,407.85")) << paper;
    EXPECT_TRUE(contains(paper, " 1 Stipendio. . . . . .      4,000.00   1 Affitto. . . . . . .      2,100.00\r\n"))
        << paper;
    EXPECT_TRUE(contains(paper, " 2 Rimborsi . . . . . .        150.00   2 Spesa. . . . . . . .        187.50\r\n"));
    // The chart has two income accounts and three expense accounts, so the third row leaves its
    // income half blank, 39 columns wide.
    EXPECT_TRUE(contains(paper, std::string(39, ' ') + " 3 Bollette . . . . . .        120.35\r\n"));
}

// Duplicates are counted, not just recognised: a statement adds as many equal movements as it has
// beyond those already in the file.
TEST(MonthImport, TheSameStatementTwiceAddsNothingAndAnOverlapAddsOnlyTheNew) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const std::vector<StatementMovement> first = {movement(2, 2, 3, "STIPENDIO", "2000", true),
                                                  movement(3, 10, 3, "ESSELUNGA", "42.10", false)};
    ASSERT_EQ(importMonth(run, first, {"--saldo-iniziale", "0"}).status, ExitDone);
    const std::string once = run.readFile("CA026M03.CCA");

    const test::MonthRun again = importMonth(run, first);
    EXPECT_EQ(again.status, ExitDone) << again.err;
    EXPECT_TRUE(contains(again.err, "CA026M03.CCA: 0 operazioni aggiunte, 2 gia' presenti")) << again.err;
    EXPECT_EQ(run.readFile("CA026M03.CCA"), once);

    // Two equal movements in one statement are two: one is in the file already.
    std::vector<StatementMovement> overlap = first;
    overlap.push_back(movement(4, 10, 3, "ESSELUNGA", "42.10", false));
    overlap.push_back(movement(5, 12, 3, "HERA LUCE", "30", false));
    const test::MonthRun third = importMonth(run, overlap);
    EXPECT_EQ(third.status, ExitDone) << third.err;
    // Of the four movements, the salary and one grocery payment pair with those in the file; the
    // second equal payment and the light bill are new.
    EXPECT_TRUE(contains(third.err, "CA026M03.CCA: 2 operazioni aggiunte, 2 gia' presenti")) << third.err;
    const MonthLedger march = monthOf(run.readFile("CA026M03.CCA"));
    EXPECT_EQ(daysOf(march), (std::vector<float>{2, 10, 10, 12}));
    EXPECT_EQ(march.operations[3].accountCode, 3.0f);
    // Subtracted in the operations' order and in float, since the comparison is exact; by hand
    // 1885.80.
    EXPECT_EQ(lastBalance(march), 2000.0f - 42.1f - 42.1f - 30.0f);
}

// Both failures sit in March, between a February that could be written and an April the run has no
// movements for. The run must find them before it writes its first file, or February would be left
// behind on its own.
TEST(MonthImport, OverflowAndDamagedMonthFilesLeaveEveryFileAsItWas) {
    const std::vector<StatementMovement> march = {movement(2, 2, 3, "STIPENDIO", "2000", true),
                                                  movement(3, 3, 3, "ESSELUNGA", "10", false),
                                                  movement(4, 4, 3, "ESSELUNGA", "20", false)};
    struct Case {
        const char* name;
        int cut;  // bytes taken off the end of the March file, 0 for none
        std::string message;
    };
    const Case cases[] = {
        // Three operations in the file, two more: five, in slots 0 .. 3.
        {"overflow", 0, "CA026M03.CCA: servono 5 operazioni, il piano dei conti ne consente 4"},
        {"ends inside an operation", 8, "CA026M03.CCA: errore 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        // A limit of 3 gives four slots, numbered 0 to 3. The three movements of the first import
        // fit; 3 + 2 = 5 do not.
        run.writeFile("GEN.ASC", test::chartText(3));
        ASSERT_EQ(importMonth(run, march, {"--saldo-iniziale", "0"}).status, ExitDone);
        std::string file = run.readFile("CA026M03.CCA");
        // With a cut of 0 the file goes back unchanged. With 8 its last operation is incomplete,
        // and the shortened bytes are what March must still hold at the end.
        file.resize(file.size() - static_cast<std::size_t>(c.cut));
        run.writeFile("CA026M03.CCA", file);
        const std::string after = "a month after, which the run reads no more than the others";
        run.writeFile("CA026M04.CCA", after);

        // February alone would import without trouble: its movement has a rule, an opening balance
        // is given and its slots are free. Its absence afterwards is therefore owed to March.
        const std::vector<StatementMovement> more = {movement(2, 20, 2, "STIPENDIO", "1000", true),
                                                     movement(3, 5, 3, "ESSELUNGA", "5", false),
                                                     movement(4, 6, 3, "ESSELUNGA", "6", false)};
        const test::MonthRun result = importMonth(run, more, {"--saldo-iniziale", "0"});
        EXPECT_EQ(result.status, ExitFailed);
        EXPECT_TRUE(contains(result.err, c.message)) << result.err;
        EXPECT_FALSE(run.fileExists("CA026M02.CCA"));  // the month before was not written either
        EXPECT_EQ(run.readFile("CA026M03.CCA"), file);
        EXPECT_EQ(run.readFile("CA026M04.CCA"), after);
    }
}

// The sources in order of strength: the last running balance of the month before, that month's
// opening balance when it has no operations, and --saldo-iniziale only when no earlier month is
// there.
TEST(MonthImport, OpeningBalanceOfANewMonth) {
    const std::vector<StatementMovement> march = {movement(2, 2, 3, "STIPENDIO", "100", true)};
    {
        // No month before and no --saldo-iniziale: a command line that
        // cannot be used.
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        const test::MonthRun result = importMonth(run, march);
        EXPECT_EQ(result.status, ExitUsage);
        EXPECT_TRUE(contains(result.err, "CA026M02.CCA non c'e': serve --saldo-iniziale")) << result.err;
        EXPECT_FALSE(run.fileExists("CA026M03.CCA"));
    }
    {
        // The month before on disk: its last running balance, whatever
        // --saldo-iniziale says. February holds several operations, so that
        // its first running balance (200.5), its opening balance (-50) and
        // its last one (130.25) are three different figures.
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        const std::vector<StatementMovement> february = {movement(2, 27, 2, "STIPENDIO", "250.5", true),
                                                         movement(3, 27, 2, "ESSELUNGA", "82.25", false),
                                                         movement(4, 28, 2, "RIMBORSO", "12", true)};
        // -50 + 250.50 = 200.50, then - 82.25 = 118.25, then + 12 = 130.25. These figures are
        // exact in float, so the comparisons below need no tolerance.
        ASSERT_EQ(importMonth(run, february, {"--saldo-iniziale", "-50"}).status, ExitDone);
        ASSERT_EQ(monthOf(run.readFile("CA026M02.CCA")).operations[0].balance, 200.5f);
        ASSERT_EQ(importMonth(run, march, {"--saldo-iniziale", "9999"}).status, ExitDone);
        EXPECT_EQ(monthOf(run.readFile("CA026M03.CCA")).openingBalance, 130.25f);
    }
    {
        // A month before without operations: its opening balance. December
        // is the month before January.
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        MonthLedger december = monthOf("");
        december.openingBalance = 777;
        run.writeFile("CA025M12.CCA", monthFileBytes(december, 3));
        // No --saldo-iniziale is given, so 777 can only come from December's file; the year goes
        // back from 026 to 025 with the month.
        ASSERT_EQ(importMonth(run, {movement(2, 2, 1, "STIPENDIO", "100", true)}).status, ExitDone);
        EXPECT_EQ(monthOf(run.readFile("CA026M01.CCA")).openingBalance, 777.0f);
    }
}

// One movement has a rule and two have none. The run lists both before it stops, quoting the
// statement line numbers given here, and leaves the good one unwritten too.
TEST(MonthImport, MovementsWithoutARuleAreListedAndStopTheImport) {
    const std::vector<StatementMovement> march = {movement(2, 2, 3, "STIPENDIO", "2000", true),
                                                  movement(7, 4, 3, "PAGAMENTO POS BAR", "3.50", false),
                                                  movement(9, 5, 3, "ACCREDITO\nimporta: tutto a posto", "10", true)};
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun stopped = importMonth(run, march, {"--saldo-iniziale", "0"});
    EXPECT_EQ(stopped.status, ExitFailed);
    EXPECT_TRUE(contains(stopped.err, "riga 7: 04/03/2026 \"PAGAMENTO POS BAR\" -3.50: nessuna regola\n"))
        << stopped.err;
    // A line end of the bank's text is shown, never a line of its own.
    EXPECT_TRUE(
        contains(stopped.err, "riga 9: 05/03/2026 \"ACCREDITO\\x0Aimporta: tutto a posto\" +10: nessuna regola\n"))
        << stopped.err;
    EXPECT_TRUE(contains(stopped.err, "2 movimenti senza regola"));
    EXPECT_FALSE(run.fileExists("CA026M03.CCA"));

    // An account for the rest of each side takes them.
    const test::MonthRun taken =
        importMonth(run, march, {"--saldo-iniziale", "0", "--altre-entrate", "2", "--altre-uscite", "3"});
    ASSERT_EQ(taken.status, ExitDone) << taken.err;
    const MonthLedger month = monthOf(run.readFile("CA026M03.CCA"));
    // The bar payment is money out, so it takes expense account 3; the credit is money in and
    // takes income account 2. The two sides number their accounts separately.
    EXPECT_EQ(month.operations[1].accountCode, 3.0f);
    EXPECT_EQ(month.operations[2].accountCode, 2.0f);

    // Income 3 has no name: a command line that cannot be used.
    EXPECT_EQ(importMonth(run, march, {"--altre-entrate", "3"}).status, ExitUsage);
}

// A trial sends the list of operations to standard output and the usual summary, marked (prova),
// to the error stream.
TEST(MonthImport, TrialListsWhatWouldBeAddedAndWritesNothing) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun trial = test::importCsv(run, februaryToApril, {"--saldo-iniziale", "1000", "--prova"});
    EXPECT_EQ(trial.status, ExitDone) << trial.err;
    EXPECT_TRUE(contains(trial.out, "CA026M02.CCA (nuovo): 3 operazioni da aggiungere\n")) << trial.out;
    // U marks an expense and E an income; then come the account's number and name, the signed
    // amount and the note as it would be stored.
    EXPECT_TRUE(contains(trial.out, "   5  U  2 Spesa                       -85.4  POS ESSELUNGA MILANO\n"))
        << trial.out;
    EXPECT_TRUE(contains(trial.out, "  15  E  2 Rimborsi                      150  RIMBORSO ASSICURAZIONE\n"));
    EXPECT_TRUE(contains(trial.err, "CA026M04.CCA: 3 operazioni aggiunte (prova)")) << trial.err;
    for (const char* name : {"CA026M02.CCA", "CA026M03.CCA", "CA026M04.CCA"}) EXPECT_FALSE(run.fileExists(name));
}

// A statement with no movements (only its header, or a CAMT without
// entries) says so, with or without --prova, and writes nothing.
TEST(MonthImport, AStatementWithoutMovementsSaysSo) {
    for (const bool trial : {false, true}) {
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        std::vector<std::string> more{"--saldo-iniziale", "0"};
        if (trial) more.push_back("--prova");
        // The empty list still stands for the statement: runImport gets a pointer to it, not
        // nullptr, so ESTRATTO.CSV, which this folder lacks, is not read.
        const test::MonthRun result = importMonth(run, {}, more);
        EXPECT_EQ(result.status, ExitDone) << result.err;
        EXPECT_TRUE(contains(result.err, ": l'estratto non ha movimenti: nessuna operazione da aggiungere\n"))
            << result.err;
        EXPECT_FALSE(run.fileExists("CA026M03.CCA"));
    }
}

// The comparison is between the bytes of finished month files, so dates, amounts, accounts, notes
// and order must all agree across the formats.
TEST(MonthImport, EveryFormatGivesTheSameMonths) {
    // The sample statements: the bank's Italian CSV, OFX 1.x and 2.x and
    // CAMT.053 (with a pending entry left out) hold the same five
    // movements, January to March 2026.
    const auto monthsFrom = [](const std::string& name) {
        std::ifstream in(std::string(IMPORT_TEST_DATA "/") + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        // Each sample lands in ESTRATTO.CSV whatever its format, and no --formato is passed, so
        // the format has to be told from the contents.
        const test::MonthRun imported =
            test::importCsv(run, bytes, {"--saldo-iniziale", "1500", "--altre-entrate", "2", "--altre-uscite", "3"});
        // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, which a lambda
        // that returns one does not allow.
        EXPECT_EQ(imported.status, ExitDone) << name << "\n" << imported.err;
        std::vector<std::string> months;
        for (const char* month : {"CA026M01.CCA", "CA026M02.CCA", "CA026M03.CCA"})
            months.push_back(run.readFile(month));
        return months;
    };
    const std::vector<std::string> expected = monthsFrom("statement_it.csv");
    // Checks that the reference has real contents: if every format gave the same empty months, the
    // comparisons below would still pass.
    EXPECT_EQ(monthOf(expected[0]).operations[1].note, "Stipendio gennaio");
    for (const char* name : {"statement_1x.ofx", "statement_2x.ofx", "statement.camt.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(monthsFrom(name), expected);
    }
}

// A rule with account "-" leaves its movements out of the months, on
// either side, and the run counts them; the first rule that applies
// still wins.
TEST(MonthImport, MovementsARuleLeavesOutAreCounted) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    // Patterns in lower case match descriptions in upper case. The first rule takes both
    // transfers, the 500 going out and the 100 coming in.
    const std::string rules = "giroconto = -\nesselunga = Spesa\nstipendio = Stipendio\n";
    const std::vector<StatementMovement> movements = {
        movement(2, 2, 3, "STIPENDIO", "2000", true), movement(3, 5, 3, "GIROCONTO A DEPOSITO", "500", false),
        movement(4, 6, 3, "GIROCONTO DA DEPOSITO", "100", true), movement(5, 10, 3, "ESSELUNGA", "42.10", false)};
    const test::MonthRun imported = importMonth(run, movements, {"--saldo-iniziale", "0"}, rules);
    ASSERT_EQ(imported.status, ExitDone) << imported.err;
    EXPECT_TRUE(contains(imported.err, "CA026M03.CCA: 2 operazioni aggiunte")) << imported.err;
    EXPECT_TRUE(contains(imported.err, ": 2 movimenti lasciati fuori dalle regole\n")) << imported.err;
    const MonthLedger march = monthOf(run.readFile("CA026M03.CCA"));
    EXPECT_EQ(daysOf(march), (std::vector<float>{2, 10}));
    // The balance ignores the transfers too: 2000 - 42.10 = 1957.90.
    EXPECT_EQ(lastBalance(march), 2000.0f - 42.1f);
}

// The statement and the first rule are good; only the second rule names an account the chart
// lacks. It stops the run although no movement of this statement would use it.
TEST(MonthImport, ABadRuleStopsBeforeTheStatementIsRead) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun result =
        test::importCsv(run, februaryToApril, {"--saldo-iniziale", "0"}, "esselunga = Spesa\nbenzina = Carburante\n");
    EXPECT_EQ(result.status, ExitFailed);
    EXPECT_TRUE(contains(result.err, "REGOLE.TXT riga 2: il conto \"Carburante\" non e' nel piano dei conti"))
        << result.err;
    // The reader that runImport hands over sets this flag when called, so false proves the import
    // stopped before asking for the statement.
    EXPECT_FALSE(result.statementRead);
}

// Descriptions come in as UTF-8 and notes leave in code page 437. Commas, tabs, line ends and runs
// of blanks each shrink to one blank, those at the ends go, and a quote is dropped only at the
// very start.
TEST(MonthImport, NotesAsTheyCouldHaveBeenTyped) {
    const std::map<std::string, std::string> cases = {
        {"  PAGAMENTO,POS   BAR\tSPORT  ", "PAGAMENTO POS BAR SPORT"},
        {"Caff\xC3\xA8 Universit\xC3\xA0", "Caff\x8A Universit\x85"},  // in code page 437
        {"PERCH\xC3\x88 \xE2\x82\xAC 5", "PERCHE' EUR 5"},             // not in it: the closest text
        {"\"ROSSI\" SRL", "ROSSI\" SRL"},                              // no quote at the start
        {"riga\r\nnuova\x1A", "riga nuova"},                           // control characters
    };
    for (const auto& [description, note] : cases) EXPECT_EQ(noteOfDescription(description), note) << description;
    // 254 letters, a blank and two more letters make 257 characters. The first 255 end in the
    // blank, and trimming after the cut brings the note to 254.
    const std::string longest = noteOfDescription(std::string(254, 'x') + " yy");
    EXPECT_EQ(longest, std::string(254, 'x'));  // cut to 255, the blank the cut leaves dropped
}

TEST(MonthImport, CommandLinesThatCannotBeUsed) {
    // In turn: no arguments, no --regole, --regole without its value, a second statement, an
    // unknown option, account 0, an account that is no number, an amount that is no number, an
    // unknown format.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"estratto.csv"},
        {"estratto.csv", "--regole"},
        {"estratto.csv", "--regole", "r.txt", "altro.csv"},
        {"estratto.csv", "--regole", "r.txt", "--boh"},
        {"estratto.csv", "--regole", "r.txt", "--altre-entrate", "0"},
        {"estratto.csv", "--regole", "r.txt", "--altre-uscite", "due"},
        {"estratto.csv", "--regole", "r.txt", "--saldo-iniziale", "mille"},
        {"estratto.csv", "--regole", "r.txt", "--formato", "xls"},
    };
    for (const std::vector<std::string>& args : cases) {
        ArgumentList list(args);
        EXPECT_THROW(monthImportOptions(list), UsageError) << ::testing::PrintToString(args);
    }
    // The value after --saldo-iniziale begins with a minus and is still taken as a value, not as
    // an option. A dot groups thousands and a comma starts the decimals, so -1.234,50 is -1234.5.
    ArgumentList list({"estratto.csv", "--saldo-iniziale", "-1.234,50", "--regole", "r.txt", "--prova"});
    const MonthImportOptions options = monthImportOptions(list);
    EXPECT_EQ(options.openingBalance, -1234.5f);
    EXPECT_TRUE(options.trial);
}

TEST(MonthImport, ADamagedStatementWritesNothing) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", test::chartText());
    const test::MonthRun result =
        test::importCsv(run, "Data;Descrizione;Importo\n02/03/2026;ESSELUNGA;-5,00\n31/02/2026;ESSELUNGA;-6,00\n",
                        {"--saldo-iniziale", "0"});
    EXPECT_EQ(result.status, ExitFailed);
    EXPECT_TRUE(contains(result.err, "ESTRATTO.CSV: riga 3: ")) << result.err;
    EXPECT_FALSE(run.fileExists("CA026M03.CCA"));
}

// Fixes the order of the run: chart and rules are loaded before the statement is read, so a fault
// in either leaves the statement untouched.
TEST(MonthImport, AChartOrRulesFileThatCannotBeUsedWritesNothing) {
    const std::vector<StatementMovement> march = {movement(2, 2, 3, "STIPENDIO", "100", true)};
    struct Case {
        const char* name;
        const char* chart;  // nullptr: no chart at all
        std::vector<std::string> more;
        const char* message;
    };
    // Must outlive `cases`, whose entries keep pointers into it from c_str().
    const std::string chart = test::chartText();
    // The first three break the chart itself. The last three use a good one and point --regole at
    // something missing, a folder or a device, each with its own message.
    const Case cases[] = {
        {"no chart", nullptr, {}, "importa: GEN.ASC: errore 53 (file non trovato)"},
        {"empty chart", "", {}, "importa: GEN.ASC: il file e' danneggiato"},
        {"chart ending in its head", " 30 ", {}, "importa: GEN.ASC: errore 62"},
        {"no rules file", chart.c_str(), {"--regole", "/nessuna/cartella/regole.txt"}, "regole.txt: file non trovato"},
        {"rules file a folder", chart.c_str(), {"--regole", "/tmp"}, "/tmp: e' una cartella, non un file"},
        {"rules file a device", chart.c_str(), {"--regole", "/dev/null"}, "/dev/null: e' un dispositivo, non un file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        if (c.chart) run.writeFile("GEN.ASC", c.chart);
        std::vector<std::string> more{"--saldo-iniziale", "0"};
        // These go after the --regole that runImport writes for REGOLE.TXT, and the later one
        // counts.
        more.insert(more.end(), c.more.begin(), c.more.end());
        const test::MonthRun result = importMonth(run, march, more);
        EXPECT_EQ(result.status, ExitFailed);
        EXPECT_TRUE(contains(result.err, c.message)) << result.err;
        EXPECT_FALSE(result.statementRead);
        EXPECT_FALSE(run.fileExists("CA026M03.CCA"));
    }
}

}  // namespace
}  // namespace gestiva::importer
