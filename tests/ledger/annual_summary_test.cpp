// SPDX-License-Identifier: GPL-3.0-or-later
// The annual summary over a small range of month files.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"
#include "ledger/program.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::monthFile;
using testing::screenHas;
namespace keys = test_support::keys::ledger;

// November 990, January and February 991; December 990 is missing.
// Income: 2000 + 2000 + 500 + 1000 = 5500 (account 1: 5000, 2: 500).
// Expense: 50 + 120.5 + 700 + 29.5 = 900 (account 1: 700, 2: 120.5,
// 3: 79.5). An amount of 0 counts nowhere.
void writeRange(ScriptedRun& run) {
    run.writeFile("GEN.ASC", chartText());
    // The figures of the three files fit together. Here 2000 - 50 - 120.5 gives the net 1829.5,
    // which takes the balance from 1000 to 2829.5.
    run.writeFile("CA990M11.CCA", monthFile(" 1829.5 ", " 1000 ",
                                            {{" 1 ", " 1 ", "Stipendio", " 2000 ", " 3000 "},
                                             {" 5 ", " 3 ", "Benzina", "-50 ", " 2950 "},
                                             {" 6 ", " 2 ", "Spesa", "-120.5 ", " 2829.5 "},
                                             {" 7 ", " 1 ", "Niente", " 0 ", " 2829.5 "}}));
    // December is missing, so January opens with November's last balance, 2829.5. Its net of 2000
    // + 500 - 700 = 1800 leads to 4629.5.
    run.writeFile("CA991M01.CCA", monthFile(" 1800 ", " 2829.5 ",
                                            {{" 1 ", " 1 ", "Stipendio", " 2000 ", " 4829.5 "},
                                             {" 2 ", " 2 ", "Regalo", " 500 ", " 5329.5 "},
                                             {" 3 ", " 1 ", "Affitto", "-700 ", " 4629.5 "}}));
    // February opens at 4629.5, and 1000 - 29.5 = 970.5 brings it to 5600. A changed amount has to
    // be carried through the later balances and into the totals the tests expect.
    run.writeFile("CA991M02.CCA", monthFile(" 970.5 ", " 4629.5 ",
                                            {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 5629.5 "},
                                             {" 10 ", " 3 ", "Benzina", "-29.5 ", " 5600 "}}));
}

// These keys end at the question whether to print, so each test adds its yes or no first and the
// range after it.
const std::string summaryKeys = keys::mainMenu::AnnualMenu + keys::annualMenu::AnnualSummary;
const std::string rangeKeys = keys::yearRange("990", "11", "991", "2");

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(AnnualSummary, PrinterGetsTheWholeSummary) {
    ScriptedRun run;
    writeRange(run);
    run.keys(summaryKeys + keys::Yes + rangeKeys);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    const std::string dashes(77, '-');
    // The ratio is 900 / 5500 = 16.36 %. The monthly averages divide by twelve and not by the
    // months found: 5500 / 12 = 458.33 and 900 / 12 = 75.00. A share is taken of its own side's
    // total, as in 5000 / 5500 = 90.91 % and 120.5 / 900 = 13.39 %. The expense side starts in
    // column 40: the first income line is 26 characters long and gets 13 blanks, and account 3,
    // with no income entry beside it, gets all 39.
    const std::string expected =
        "Anno 1990   Mesi: NOV/\r\n"
        "Anno 1991   Mesi: GEN/FEB\r\n"
        "\r\n" +
        dashes +
        "\r\n\r\n"
        "Rapporto % U/E    16.36 %\r\n\r\n"
        "Totale ENTRATE             5,500.00    Totale USCITE                900.00\r\n\r\n"
        "Media ENTRATE mensili        458.33    Media USCITE mensili          75.00\r\n\r\n"
        "TOTALE ENTRATE per conto" +
        blanks(27) +
        "TOTALE USCITE per conto\r\n\r\n"
        " 1 Stipendio      5,000.00" +
        blanks(13) +
        " 1 Affitto        700.00\r\n"
        " 2 Regali        500.00" +
        blanks(16) + " 2 Spesa        120.50\r\n" + blanks(39) +
        " 3 Auto         79.50\r\n"
        "\r\n"
        "Totale % ENTRATE" +
        blanks(23) +
        "Totale % USCITE\r\n\r\n"
        " 1 Stipendio     90.91 %" +
        blanks(15) +
        " 1 Affitto     77.78 %\r\n"
        " 2 Regali      9.09 %" +
        blanks(18) + " 2 Spesa     13.39 %\r\n" + blanks(39) +
        " 3 Auto      8.83 %\r\n"
        "\r\n";
    // Comparing the whole paper also fixes the blank lines and the carriage return before each
    // line feed.
    EXPECT_EQ(run.printed(), expected);
    // Back at the annual sub-menu.
    EXPECT_EQ(run.row(2), blanks(27) + "SOTTO-MENU' STAMPE ANNUALI");
}

TEST(AnnualSummary, ScreenShowsYearLinesTotalsAndAccountsBetweenPauses) {
    ScriptedRun run;
    writeRange(run);
    // Print flag off: stop at the first key pause, after the totals.
    run.keys(summaryKeys + keys::No + rangeKeys);
    run.run(ledger::run);
    // The screen's layout differs from the paper's: two blanks instead of three after the year,
    // and no blank lines between the ratio, the totals and the averages.
    EXPECT_TRUE(screenHas(run,
                          "Anno 1990  Mesi: NOV/\n"
                          "Anno 1991  Mesi: GEN/FEB\n"
                          "\n" +
                              std::string(77, '-') +
                              "\n\n"
                              "Rapporto % U/E    16.36 %\n"
                              "Totale ENTRATE             5,500.00    Totale USCITE                900.00\n"
                              "Media ENTRATE mensili        458.33    Media USCITE mensili          75.00\n"
                              "\n"
                              "                          PREMI UN TASTO PER PROSEGUIRE"));
    // With the answer no, nothing may reach the printer.
    EXPECT_TRUE(run.printed().empty());
    // Year in yellow, month abbreviations in bright white.
    const TextScreen& s = run.screen();
    // The row is searched for because the position of the report on the screen is not fixed here;
    // rfind with position 0 matches only at the start of a row.
    int yearRow = 1;
    while (yearRow < 25 && run.row(yearRow).rfind("Anno 1990", 0) != 0) ++yearRow;
    // If no row matches, the loop ends at 25, and the test has to stop before it reads colours
    // from a wrong row.
    ASSERT_LT(yearRow, 25);
    // In "Anno 1990  Mesi: NOV/" column 6 is the first digit of the year, column 19 the O of NOV,
    // and column 22 the first cell after the slash, where the colour is back to 7.
    EXPECT_EQ(s.cell(yearRow, 6).fg, 14);
    EXPECT_EQ(s.cell(yearRow, 19).fg, 15);
    EXPECT_EQ(s.cell(yearRow, 22).fg, 7);

    // One more key: the amounts per account, up to the next pause.
    ScriptedRun second;
    // A ScriptedRun starts with its own files and screen, so the range is written again and the
    // keys are played from the beginning.
    writeRange(second);
    second.keys(summaryKeys + keys::No + rangeKeys + "k");
    second.run(ledger::run);
    EXPECT_TRUE(screenHas(second, "TOTALE ENTRATE per conto" + blanks(27) +
                                      "TOTALE USCITE per conto\n\n"
                                      " 1 Stipendio      5,000.00" +
                                      blanks(13) +
                                      " 1 Affitto        700.00\n"
                                      " 2 Regali        500.00" +
                                      blanks(16) + " 2 Spesa        120.50\n" + blanks(39) +
                                      " 3 Auto         79.50\n"));
}

TEST(AnnualSummary, CodeBeyondTheChartAndNoExpense) {
    // A month file written under a larger chart: account 7 counts in the
    // range totals only. Without any expense the expense shares, whose
    // divisor is 0, are shown as 0.
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    // The stored net is 0 although the records add up to 400. The totals expected below therefore
    // come from the records and not from the results at the head of the file.
    run.writeFile("CA990M01.CCA",
                  monthFile(" 0 ", " 0 ",
                            {{" 1 ", " 7 ", "Vecchio", " 100 ", " 100 "}, {" 2 ", " 2 ", "Regalo", " 300 ", " 400 "}}));
    run.keys(summaryKeys + keys::Yes + keys::yearRange("990", "1", "", "1"));
    run.run(ledger::run);
    const std::string printed = run.printed();
    // The 400 is 100 of account 7 plus 300 of account 2.
    EXPECT_NE(printed.find("Totale ENTRATE               400.00    Totale USCITE                  0.00\r\n"),
              std::string::npos);
    EXPECT_NE(printed.find("Rapporto % U/E     0.00 %\r\n"), std::string::npos);
    EXPECT_NE(printed.find(" 2 Regali        300.00" + blanks(16) + " 2 Spesa          0.00\r\n"), std::string::npos);
    // The share is taken of the full 400, so account 2 shows 300 / 400 = 75 %. The shares listed
    // need not add up to 100 when a code lies beyond the chart.
    EXPECT_NE(printed.find(" 2 Regali     75.00 %" + blanks(18) + " 2 Spesa      0.00 %\r\n"), std::string::npos);
}

TEST(AnnualSummary, DamagedMonthFileEndsItsYearOnly) {
    ScriptedRun run;
    writeRange(run);
    // This has to come after writeRange, so that the empty file takes the place of the good
    // November one.
    run.writeFile("CA990M11.CCA", "");
    run.keys(summaryKeys + keys::Yes + rangeKeys);
    run.run(ledger::run);  // stops at the key pause of the notice
    EXPECT_TRUE(screenHas(run,
                          "Anno 1990  Mesi: NOV/\n\nIl file CA990M11.CCA e' sciupato\n"
                          "                          PREMI UN TASTO PER PROSEGUIRE"));
    // The month's name is printed before its file proves damaged, and the line is closed on paper
    // before the notice waits for a key.
    EXPECT_EQ(run.printed(), "Anno 1990   Mesi: NOV/\r\n");

    // November is damaged: the rest of 990 is not read, 991 is.
    ScriptedRun after;
    writeRange(after);
    after.writeFile("CA990M11.CCA", "");
    after.keys(summaryKeys + keys::Yes + rangeKeys + "k");
    after.run(ledger::run);
    const std::string printed = after.printed();
    // The two year lines take 24 and 27 characters with their line ends and the blank line takes
    // 2, so the 54th character is the first dash.
    EXPECT_EQ(printed.substr(0, 54), "Anno 1990   Mesi: NOV/\r\nAnno 1991   Mesi: GEN/FEB\r\n\r\n-");
    // November's amounts are left out: 5500 - 2000 = 3500 for the income and 900 - 50 - 120.5 =
    // 729.5 for the expense.
    EXPECT_NE(printed.find("Totale ENTRATE             3,500.00    Totale USCITE                729.50"),
              std::string::npos);
}

TEST(AnnualSummary, PrinterFailureResumesAtTheFailedLine) {
    for (bool retry : {false, true}) {
        ScriptedRun run;
        writeRange(run);
        // The third printer line fails; F1 sends it once.
        run.machine().printer().failSend(3, 27);
        run.keys(summaryKeys + keys::Yes + rangeKeys + (retry ? keys::Retry : ""));
        run.run(ledger::run);
        const std::string printed = run.printed();
        if (!retry) {
            EXPECT_TRUE(screenHas(run, "Errore n. 27  alla linea 1000"));
            // The third line is the blank one after the year lines. It failed, so the paper ends
            // after the second.
            EXPECT_EQ(printed, "Anno 1990   Mesi: NOV/\r\nAnno 1991   Mesi: GEN/FEB\r\n");
            // Without the retry the report stays unfinished, and the checks of the complete paper
            // below do not apply.
            continue;
        }
        // The dash directly after a single blank line shows that the failed line was sent once
        // more and not twice, and that the year lines were not repeated.
        EXPECT_EQ(printed.substr(0, 54), "Anno 1990   Mesi: NOV/\r\nAnno 1991   Mesi: GEN/FEB\r\n\r\n-");
        EXPECT_EQ(printed.find("Rapporto"), printed.rfind("Rapporto"));
        // The two line ends that close the report show that it went on to its end after the retry.
        EXPECT_EQ(printed.substr(printed.size() - 4), "\r\n\r\n");
    }
}

TEST(AnnualSummary, FailedMonthFileLeavesTheYearLineOnPaper) {
    // January 991 ends among its account rows: error 62 while the printer
    // line "Anno 1991   Mesi: GEN/" is still open. Leaving the error screen
    // with F2 or F3 gives the report up; its line is on paper all the same.
    // The results and one of the three account rows.
    const std::string cut = monthFile(" 0 ", " 0 ", {}).substr(0, 54);
    // The cut at 54 falls exactly between two rows: with " 0 " as the net the results line is 37
    // characters long and an account row 17.
    struct Case {
        const char* leave;
        RunEnd end;
        const char* screenText;
    } cases[] = {
        {"", RunEnd::InputExhausted, "Errore n. 62  alla linea"},  // at the error screen
        {"{F2}", RunEnd::InputExhausted, "G E S T I V A'"},        // the title screen
        {"{F3}", RunEnd::Returned, ">F3"},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the trace adds the leaving key to a failure message
        // to tell them apart.
        SCOPED_TRACE(c.leave);
        ScriptedRun run;
        writeRange(run);
        run.writeFile("CA991M01.CCA", cut);
        run.keys(summaryKeys + "s" + rangeKeys + c.leave);
        // After F2 the title screen waits for a key and the input runs out, while F3 ends the
        // program itself.
        EXPECT_EQ(run.run(ledger::run).end, c.end);
        EXPECT_TRUE(screenHas(run, c.screenText)) << run.screenText();
        // The paper is the same in all three cases: the month is named, but no line end follows
        // it, because the read failed while the line was open.
        EXPECT_EQ(run.printed(), "Anno 1990   Mesi: NOV/\r\nAnno 1991   Mesi: GEN/");
    }
}

TEST(AnnualSummary, LongNamePushesTheExpenseToTheNextLine) {
    for (bool printing : {true, false}) {
        ScriptedRun run;
        writeRange(run);
        std::string chart = chartText();
        // The 9 is the length of the replaced name. The longer one makes the income entry 3 + 24 +
        // 6 + 8 = 41 characters long, which passes the 39 columns before the expense side, so the
        // expense entry moves down a line and gets 39 blanks.
        chart.replace(chart.find("Stipendio"), 9, "Stipendio di Mario Rossi");  // 24 characters
        run.writeFile("GEN.ASC", chart);
        // On the screen the accounts come after the first pause, so a further key is needed there;
        // on paper there is no such stop.
        run.keys(summaryKeys + (printing ? keys::Yes : keys::No) + rangeKeys + (printing ? "" : "k"));
        run.run(ledger::run);
        const std::string expected =
            " 1 Stipendio di Mario Rossi      5,000.00\n" + blanks(39) + " 1 Affitto        700.00\n";
        if (printing) {
            std::string paper = expected;
            // The expected text has two line ends. After the first is replaced, a search from the
            // front would find the same one again, so the second is looked up from the back.
            paper.replace(paper.find('\n'), 1, "\r\n");
            paper.replace(paper.rfind('\n'), 1, "\r\n");
            EXPECT_NE(run.printed().find(paper), std::string::npos);
        } else {
            EXPECT_TRUE(screenHas(run, expected));
        }
    }
}

}  // namespace
}  // namespace gestiva::ledger
