// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the title screen and the menus of the ledger.

#include <gtest/gtest.h>

#include "ledger/program.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::screenHas;

TEST(LedgerStartUp, MissingChartShowsErrorScreenAndEnterEnds) {
    // The missing chart is named, with where the default one is and how to
    // copy it into the folder.
    const std::string chart = "/usr/share/gestiva/GEN.ASC";  // where the scripted machine puts it
    ScriptedRun run;
    run.keys("{ENTER}");
    const RunResult result = run.run(ledger::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run,
                          "Errore n. 53  alla linea 110\n"
                          "Il file non e' su questo dischetto\n"
                          "File: GEN.ASC\n"
                          "Il piano dei conti di partenza e' in " +
                              chart +
                              "\n"
                              "Per copiarlo qui: cp " +
                              chart +
                              " .\n"
                              "Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit\n"
                              ">F3\n"));
    EXPECT_FALSE(screenHas(run, "MENU'"));
}

TEST(LedgerStartUp, MissingChartRetriedAndStartedAgain) {
    ScriptedRun run;
    // F1 reads the chart again; F2, with no chart read yet, starts over
    // (and fails again); then the program ends.
    run.keys("{F1}{F2}{ESC}");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    // Echo and error text are sought as one string, which ties each new failure to the key before
    // it; the error text alone would already be found from the first failure.
    EXPECT_TRUE(screenHas(run, ">F1\n\nErrore n. 53  alla linea 110\n"));
    EXPECT_TRUE(screenHas(run, ">F2\n\nErrore n. 53  alla linea 110\n"));
    EXPECT_TRUE(screenHas(run, ">F3\n"));
}

TEST(LedgerStartUp, ChartLargerThanMemoryIsFailureSeven) {
    ScriptedRun run;
    // The first number is the limit of operations a month, 300 in the title screen tests. With
    // 1E30 the file is found, but there is no room for that many, hence error 7 at 120 and not 53
    // at 110.
    run.writeFile("GEN.ASC", " 1E30  3  0\r\nE\r\nStipendio\r\nU\r\nAffitto\r\n");
    run.keys("{ESC}");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::Returned);
    EXPECT_TRUE(screenHas(run, "Errore n. 7  alla linea 120\nNon ho piu' memoria libera\n"));
}

TEST(LedgerStartUp, EmptyChartSaysDamagedAndEnds) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", "");
    // No keys are scripted: the program must end by itself after the message. A wait for a key
    // would give InputExhausted.
    const RunResult result = run.run(ledger::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    // Three empty lines, then the message at column 10.
    EXPECT_EQ(run.row(4), "         Il file e' danneggiato");
    EXPECT_FALSE(screenHas(run, "SCEGLI>"));
}

TEST(LedgerTitleScreen, TextsPositionsAndColours) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText(300));
    // Without keys the run stops at the menu's first wait, which leaves the title screen standing
    // for the checks below.
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    const TextScreen& s = run.screen();
    EXPECT_EQ(s.border(), 1);
    EXPECT_EQ(s.cell(1, 1).bg, 1);
    EXPECT_EQ(s.cell(25, 80).bg, 1);

    EXPECT_EQ(run.row(2), std::string(27, ' ') + "G E S T I V A'");
    EXPECT_EQ(s.cell(2, 28).fg, 14);
    EXPECT_EQ(s.cell(2, 28).bg, 5);
    EXPECT_EQ(s.cell(4, 30).fg, 12);
    EXPECT_EQ(s.cell(4, 30).bg, 1);
    EXPECT_EQ(s.cell(6, 30).fg, 10);

    EXPECT_EQ(run.row(8), std::string(24, ' ') + "┌──────────────────────┬────┐");
    EXPECT_EQ(run.row(9), std::string(24, ' ') + "│Max operaz. per mese  │ 300│");
    EXPECT_EQ(run.row(10), std::string(24, ' ') + "└──────────────────────┴────┘");
    // The frame starts in column 25 and the label in 26. After the bar in 48 the number takes four
    // columns, so " 300" fills 49 to 52 and column 53 is the right edge.
    EXPECT_EQ(s.cell(9, 26).fg, 7);
    EXPECT_EQ(s.cell(9, 50).fg, 15);
    EXPECT_EQ(s.cell(9, 53).fg, 7);

    EXPECT_EQ(run.row(12), std::string(35, ' ') + "MENU'");
    EXPECT_EQ(s.cell(12, 36).fg, 15);
    EXPECT_EQ(run.row(15), std::string(26, ' ') + "1 -  MENU' IMMISSIONI");
    EXPECT_EQ(run.row(17), std::string(26, ' ') + "2 -  MENU' STAMPE MENSILI / CALCOLI");
    EXPECT_EQ(run.row(19), std::string(26, ' ') + "3 -  MENU' STAMPE ANNUALI");
    EXPECT_EQ(run.row(21), std::string(26, ' ') + "0 -  ESCE");
    EXPECT_EQ(s.cell(21, 27).fg, 15);
    EXPECT_EQ(s.cell(21, 29).fg, 7);
    EXPECT_EQ(run.row(23), std::string(34, ' ') + "SCEGLI>");
}

TEST(LedgerTitleScreen, StarOverTheLastDigitWithAMonthInMemory) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText(300));
    // One operation entered, nothing saved or computed, back to the title.
    run.keys("11{ENTER}1{ENTER}1{ENTER}{ENTER}5{ENTER}{ENTER}nn0");
    // The keys in turn: 1 and 1 open a new month, Enter leaves the opening balance empty, then
    // come date 1, code 1, no note and amount 5. The empty date ends the month, the two n refuse
    // saving and calculation, and 0 returns to the title.
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.row(9), std::string(24, ' ') + "│Max operaz. per mese  │ 30*│");
    EXPECT_EQ(run.screen().cell(9, 52).fg, 15);
}

struct MenuKeysCase {
    const char* keys;
    bool ended;    // the program ended
    int titleRow;  // the row 2 text expected otherwise
    const char* title;
};

TEST(LedgerMenus, KeysOfTheMainAndSubMenus) {
    const MenuKeysCase cases[] = {
        {"a", true, 0, ""},                              // a letter is 0: the end
        {" ", false, 2, "G E S T I V A'"},               // a blank asks again
        {"7", false, 2, "G E S T I V A'"},               // 4 to 9 ask again
        {"35", false, 2, "SOTTO-MENU' STAMPE ANNUALI"},  // above the last item: asks again
        {"3{ENTER}", false, 2, "G E S T I V A'"},        // Enter is 0: back to the title
        {"1 ", false, 2, "G E S T I V A'"},              // a blank too
        {"2", false, 2, "SOTTO-MENU' STAMPE MENSILI/CALCOLI"},
    };
    for (const MenuKeysCase& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        run.keys(c.keys);
        const RunResult result = run.run(ledger::run);
        if (c.ended) {
            EXPECT_EQ(result.end, RunEnd::Returned);
            EXPECT_EQ(run.row(2), "");
            EXPECT_EQ(run.screen().border(), 0);
            EXPECT_EQ(run.screen().currentForeground(), 7);
            EXPECT_EQ(run.screen().currentBackground(), 0);
            continue;
        }
        EXPECT_EQ(result.end, RunEnd::InputExhausted);
        const std::string row = run.row(c.titleRow);
        EXPECT_NE(row.find(c.title), std::string::npos) << row;
    }
}

TEST(LedgerMenus, SubMenuItemsInTheirRowsAndColumns) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.keys("35");
    run.run(ledger::run);
    EXPECT_EQ(run.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI");
    // The rows checked follow 4 + 2n: item 1 in row 6, item 4 in row 12. The 0 takes row 14, where
    // a fifth item would stand.
    EXPECT_EQ(run.row(6), std::string(6, ' ') + "1 -  VISUALIZZAZIONE CONTI");
    EXPECT_EQ(run.row(12), std::string(6, ' ') + "4 -  STAMPA SALDI FINALI FINE OGNI MESE");
    EXPECT_EQ(run.row(14), std::string(6, ' ') + "0 -  TORNA AL MENU' PRINCIPALE");
    EXPECT_EQ(run.screen().cell(14, 7).fg, 15);
    EXPECT_EQ(run.screen().cell(14, 9).fg, 7);
    // The refused 5 was echoed after the prompt; the items stay.
    EXPECT_EQ(run.row(23), std::string(34, ' ') + "SCEGLI>5");
}

}  // namespace
}  // namespace gestiva::ledger
