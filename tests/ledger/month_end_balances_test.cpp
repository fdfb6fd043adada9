// SPDX-License-Identifier: GPL-3.0-or-later
// The month-end balances: the table on the screen and the printer, the
// cases without a graph, and the graph itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ledger_fixture.h"
#include "ledger/program.h"
#include "ledger/year_range.h"
#include "platform/graphics.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::monthFile;
using testing::screenHas;
namespace keys = test_support::keys::ledger;

// January to March 991: opening balances 100,000, 300,000 and 150,000;
// month-end balances 300,000, 150,000 and 50,000.
void writeQuarter(ScriptedRun& run) {
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA991M01.CCA", monthFile(" 200000 ", " 100000 ",
                                            {{" 1 ", " 1 ", "Stipendio", " 250000 ", " 350000 "},
                                             {" 2 ", " 2 ", "Spesa", "-50000 ", " 300000 "}}));
    run.writeFile("CA991M02.CCA",
                  monthFile("-150000 ", " 300000 ", {{" 3 ", " 1 ", "Affitto", "-150000 ", " 150000 "}}));
    run.writeFile("CA991M03.CCA", monthFile("-100000 ", " 150000 ", {{" 4 ", " 3 ", "Auto", "-100000 ", " 50000 "}}));
}

const std::string balancesKeys = keys::mainMenu::AnnualMenu + keys::annualMenu::MonthEndBalances;
const std::string quarterRange = keys::yearRange("991", "1", "", "3");

const std::string january = "GENNAIO   1991  S.iniz.    100,000.00  S.fin. ";
const std::string february = "FEBBRAIO  1991  S.iniz.    300,000.00  S.fin. ";
const std::string march = "MARZO     1991  S.iniz.    150,000.00  S.fin. ";

TEST(MonthEndBalances, TableOnScreenAndPrinter) {
    ScriptedRun run;
    writeQuarter(run);
    run.keys(balancesKeys + keys::Yes + quarterRange + "n");
    run.run(ledger::run);  // stops at the key pause after the table
    // The printer's month-end balance is one character wider.
    EXPECT_EQ(run.printed(), "SALDI MENSILI\r\n" + january + "   300,000.00  E-U    200,000.00\r\n" + february +
                                 "   150,000.00  E-U   -150,000.00\r\n" + march +
                                 "    50,000.00  E-U   -100,000.00\r\n");
    EXPECT_TRUE(screenHas(run,
                          "Vuoi che calcoli anche la media con i valori di 5 anni prima (S/N) ? n\n"
                          "SALDI MENSILI\n" +
                              january + "  300,000.00  E-U    200,000.00\n" + february +
                              "  150,000.00  E-U   -150,000.00\n" + march + "   50,000.00  E-U   -100,000.00\n"));
    int row = 1;
    while (row < 25 && run.row(row).rfind("GENNAIO", 0) != 0) ++row;
    ASSERT_LT(row, 25);
    const TextScreen& s = run.screen();
    EXPECT_EQ(s.cell(row, 1).fg, 11);  // month name, light cyan on green
    EXPECT_EQ(s.cell(row, 1).bg, 2);
    EXPECT_EQ(s.cell(row, 17).fg, 9);   // "S.iniz." light blue
    EXPECT_EQ(s.cell(row, 30).fg, 12);  // opening balance light red
    EXPECT_EQ(s.cell(row, 50).fg, 14);  // month-end balance yellow on light blue
    EXPECT_EQ(s.cell(row, 50).bg, 9);
    EXPECT_EQ(s.cell(row, 60).bg, 2);
    EXPECT_EQ(s.cell(row - 1, 1).bg, 2);  // the heading, bright white on green
    EXPECT_EQ(s.cell(row - 1, 1).fg, 15);
}

TEST(MonthEndBalances, FailedMonthFileLeavesItsOpenLineOnPaper) {
    // February's file ends among its account rows: error 62 once the month's
    // name and year are on the printer line. Ending the program with F3
    // sends that line as it stands.
    ScriptedRun run;
    writeQuarter(run);
    // The results (42 bytes) and the first of the three account rows.
    const std::string cut = monthFile("-150000 ", " 300000 ", {}).substr(0, 42 + 17);
    run.writeFile("CA991M02.CCA", cut);
    run.keys(balancesKeys + keys::Yes + quarterRange + "n" + keys::Exit);
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run, "Errore n. 62  alla linea")) << run.screenText();
    EXPECT_EQ(run.printed(), "SALDI MENSILI\r\n" + january + "   300,000.00  E-U    200,000.00\r\n" + "FEBBRAIO  1991");
}

TEST(MonthEndBalances, NoGraphForOneMonthOrTooMany) {
    {
        // January and March missing: February is the only month read.
        ScriptedRun run;
        writeQuarter(run);
        std::filesystem::remove(run.dir() / "CA991M01.CCA");
        std::filesystem::remove(run.dir() / "CA991M03.CCA");
        run.keys(balancesKeys + keys::Yes + quarterRange + "nk");
        run.run(ledger::run);  // stops at the notice's key pause
        EXPECT_EQ(run.printed(), "SALDI MENSILI\r\n" + february + "   150,000.00  E-U   -150,000.00\r\n");
        EXPECT_TRUE(screenHas(run,
                              "\n\nNon ha senso fare un grafico con un solo valore !!\n"
                              "                          PREMI UN TASTO PER PROSEGUIRE"));
    }
    {
        // February damaged: its notice, and March is not read.
        ScriptedRun run;
        writeQuarter(run);
        run.writeFile("CA991M02.CCA", "");
        run.keys(balancesKeys + keys::Yes + quarterRange + "nkk");
        run.run(ledger::run);
        EXPECT_EQ(run.printed(), "SALDI MENSILI\r\n" + january +
                                     "   300,000.00  E-U    200,000.00\r\n"
                                     "FEBBRAIO  1991\r\n");
        EXPECT_TRUE(screenHas(run, "FEBBRAIO  1991\n\nIl file CA991M02.CCA e' sciupato\n"));
        EXPECT_TRUE(screenHas(run, "Non ha senso fare un grafico con un solo valore !!"));
    }
    {
        // 205 months, from January 900 to January 917.
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        for (int year = 900; year <= 917; ++year)
            for (int month = 1; month <= (year == 917 ? 1 : 12); ++month)
                run.writeFile(monthFileName(year, month),
                              monthFile(" 0 ", " 1000 ", {{" 1 ", " 1 ", "X", " 5 ", " 1005 "}}));
        run.keys(balancesKeys + keys::Yes + keys::yearRange("900", "1", "917", "1") + "nk");
        run.run(ledger::run);
        EXPECT_TRUE(
            screenHas(run, "\n\nA causa del numero eccessivo di mesi inseriti non posso disegnare il grafico !!\n"));
        std::size_t lines = 0;
        for (char c : run.printed()) lines += c == '\n';
        EXPECT_EQ(lines, 206u);
    }
}

TEST(MonthEndBalances, NoGraphicsDisplayShowsTheVgaMessage) {
    ScriptedRun run;
    writeQuarter(run);
    run.frontEnd().graphicsAvailable = false;
    run.keys(balancesKeys + keys::Yes + quarterRange + "nk");
    run.run(ledger::run);
    EXPECT_TRUE(screenHas(run,
                          "\nQuesto sistema non dispone di una scheda video VGA !!!\n\n"
                          "                          PREMI UN TASTO PER PROSEGUIRE"));
    EXPECT_FALSE(screenHas(run, "Errore n."));

    ScriptedRun after;
    writeQuarter(after);
    after.frontEnd().graphicsAvailable = false;
    after.keys(balancesKeys + keys::Yes + quarterRange + "nkk");
    after.run(ledger::run);
    EXPECT_EQ(after.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI");
    EXPECT_FALSE(after.fileExists("GRAFICO.PNG"));
}

TEST(MonthEndBalances, GraphDrawnSavedAndNamed) {
    // Thousands: start 100, balances 300, 150, 50; averages 300, 225, 166;
    // scale 1, step 40, so the months lie at x = 50, 90 and 130.
    for (const char* averagesKey : {"{ENTER}", "n"}) {
        const bool averages = std::string(averagesKey) != "n";
        ScriptedRun run;
        writeQuarter(run);
        run.keys(balancesKeys + keys::Yes + quarterRange + averagesKey + "k" + "g");
        run.run(ledger::run);  // stops at the key pause after the graph
        const GraphicsScreen& g = run.machine().graphics();
        EXPECT_FALSE(run.machine().inGraphics());
        EXPECT_EQ(g.pixel(100, 469), 8);  // horizontal axis
        EXPECT_EQ(g.pixel(131, 469), 0);  // ends at the last month
        EXPECT_EQ(g.pixel(10, 300), 8);   // vertical axis
        EXPECT_EQ(g.pixel(50, 471), 3);   // month tick
        // The grid line at height 369, dashed three on, one off from x 13.
        EXPECT_EQ(g.pixel(13, 369), 3);
        EXPECT_EQ(g.pixel(15, 369), 3);
        EXPECT_EQ(g.pixel(16, 369), 0);
        EXPECT_EQ(g.pixel(50, 167), 10);                 // top of the circle of January at 169
        EXPECT_EQ(g.pixel(110, 369), 12);                // the balance curve from 319 down to 419
        EXPECT_EQ(g.pixel(90, 244), averages ? 10 : 0);  // the average of February
        ASSERT_FALSE(g.texts().empty());
        EXPECT_EQ(g.texts().front().text, "Scala  1 ");
        EXPECT_EQ(g.texts().front().column, 70);

        const std::string png = run.readFile("GRAFICO.PNG");
        EXPECT_EQ(png.substr(0, 4), "\x89PNG");
        EXPECT_TRUE(screenHas(run, "Il grafico e' salvato nel file GRAFICO.PNG\n"));
    }
    ScriptedRun run;
    writeQuarter(run);
    run.keys(balancesKeys + keys::Yes + quarterRange + "n" + "k" + "g" + "k");
    run.run(ledger::run);
    EXPECT_EQ(run.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI");
}

TEST(MonthEndBalances, AveragesOfUpToSixMonths) {
    // Month-end balances (thousands) 100, 200, 450, 0, 0, 0, 300: the
    // average of the third month is 750 / 3 = 250, of the seventh
    // (200 + 450 + 0 + 0 + 0 + 300) / 6 = 158.33, drawn at 158.
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    const char* balances[] = {" 100000 ", " 200000 ", " 450000 ", " 0 ", " 0 ", " 0 ", " 300000 "};
    for (int month = 1; month <= 7; ++month)
        run.writeFile("CA991M0" + std::to_string(month) + ".CCA",
                      monthFile(" 0 ", " 0 ", {{" 1 ", " 1 ", "X", " 1 ", balances[month - 1]}}));
    run.keys(balancesKeys + keys::Yes + keys::yearRange("991", "1", "", "7") + "s" + "k" + "g");
    run.run(ledger::run);
    const GraphicsScreen& g = run.machine().graphics();
    EXPECT_EQ(g.pixel(130, 469 - 250), 10);
    EXPECT_EQ(g.pixel(290, 469 - 158), 10);
    EXPECT_EQ(g.pixel(290, 469 - 302), 10);  // the circle of the seventh month, around 169
    EXPECT_NE(g.pixel(290, 469 - 171), 10);  // not the mean of all seven
}

}  // namespace
}  // namespace gestiva::ledger
