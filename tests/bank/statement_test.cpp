// SPDX-License-Identifier: GPL-3.0-or-later
// "5 - STAMPA/VISUALIZZA": the printer bytes against hand-written
// fixtures, the screen rows with and without partial totals, the summary
// and the printer failures.

#include <gtest/gtest.h>

#include "bank_run.h"

namespace gestiva::bank {
namespace {

using testing::fixture;
namespace key = testing::key;
using testing::rowWith;
using testing::workedExampleEntry;

// Seconds as the statement prints them: three places of digits or
// blanks, a point and two decimals.
bool isSecondsField(const std::string& field) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (field.size() != 6 || field[3] != '.' || !digit(field[4]) || !digit(field[5])) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!digit(field[i]) && field[i] != ' ') return false;
    return true;
}

// The elapsed time after "C r o n " counts real time: it is checked for its
// form and then taken from the expected bytes.
std::string withCronOf(const std::string& printed, const std::string& expected) {
    const std::string mark = "C r o n ";
    std::size_t at = printed.find(mark);
    std::size_t want = expected.find(mark);
    if (at == std::string::npos || want == std::string::npos) return printed;
    std::string field = printed.substr(at + mark.size(), 6);
    EXPECT_TRUE(isSecondsField(field)) << field;
    std::string out = printed;
    out.replace(at + mark.size(), 6, expected.substr(want + mark.size(), 6));
    return out;
}

// The statement of the worked example: tax kept, then the print, partial
// totals and totals-column answers; "k" for the key after the totals.
std::string statement(const std::string& answers) { return workedExampleEntry() + key::statement() + answers; }

TEST(Statement, PrinterBytesWithPartialTotalsBelow) {
    ScriptedRun run;
    run.keys(statement("SSSk"));
    run.run(bank::run);
    const std::string expected = fixture("statement_below.prn");
    EXPECT_EQ(withCronOf(run.printed(), expected), expected);
}

TEST(Statement, PrinterBytesWithTheTotalsColumnBeside) {
    ScriptedRun run;
    run.keys(statement("SSAk"));
    run.run(bank::run);
    const std::string expected = fixture("statement_beside.prn");
    EXPECT_EQ(withCronOf(run.printed(), expected), expected);
    // No balance lines on the screen either.
    for (int r = 1; r <= 25; ++r) EXPECT_NE(run.row(r), std::string(29, ' ') + "------------") << r;
}

TEST(Statement, ScreenWithoutPartialTotals) {
    ScriptedRun run;
    run.keys(statement("Nxn"));
    run.run(bank::run);
    EXPECT_EQ(run.printed(), "");
    const int head = rowWith(run, "DATA  OPERAZIONI          S");
    ASSERT_NE(head, 0) << run.screenText();
    EXPECT_EQ(run.row(head - 1), "");
    EXPECT_EQ(run.row(head - 2), "Chiusura 31/12   Tasso  5  %");
    EXPECT_EQ(run.row(head), "DATA  OPERAZIONI          S   CAPITALE     VALUT GRN      N U M E R I");
    EXPECT_EQ(run.row(head + 1), std::string(55, ' ') + "D A R E      A V E R E");
    const std::string b = " ";
    EXPECT_EQ(run.row(head + 3), "1/1   Ns.resid. CRED/DEB A" + std::string(2, ' ') + "     1,000.00" + b + " 1/ 1" +
                                     b + "365" + std::string(14, ' ') + "    365000.00");
    EXPECT_EQ(run.row(head + 4), "2/7   prelievo" + std::string(11, ' ') + "D" + std::string(2, ' ') + "       400.00" +
                                     b + " 1/ 7" + b + "183" + b + "     73200.00");
    EXPECT_EQ(run.row(head + 5), std::string(29, ' ') + "------------");
    EXPECT_EQ(run.row(head + 6), std::string(25, ' ') + "A " + " " + "       600.00");
    EXPECT_EQ(run.row(head + 7), "");
    // The numbers-balance row: no side, no capital, numbers in one column.
    EXPECT_EQ(run.row(head + 8), "31/12 BILANCIO NUMERI" + std::string(31, ' ') + "    291800.00");
    EXPECT_EQ(run.row(head + 9), "31/12 Interessi          A" + std::string(2, ' ') + "        28.37");
    EXPECT_EQ(run.row(head + 10), "31/12 Ns.resid. CRED/DEB A" + std::string(2, ' ') + "       628.37");
    EXPECT_EQ(run.row(head + 11), "");
    EXPECT_EQ(run.row(head + 12), std::string(53, ' ') + "------------  ------------");
    EXPECT_EQ(run.row(head + 13), std::string(52, ' ') + "    365000.00" + "    365000.00");
    EXPECT_EQ(run.row(head + 14), "PREMI UN TASTO");
}

TEST(Statement, ScreenWithPartialTotals) {
    // After each movement row the balance; after the closing rows an empty
    // line instead.
    ScriptedRun run;
    run.keys(statement("NS"));
    run.run(bank::run);
    const int r = rowWith(run, "2/7   prelievo");
    ASSERT_NE(r, 0) << run.screenText();
    const std::string dashes = std::string(29, ' ') + "------------";
    EXPECT_EQ(run.row(r - 2), dashes);
    EXPECT_EQ(run.row(r - 1), std::string(25, ' ') + "A  " + "     1,000.00");
    EXPECT_EQ(run.row(r + 1), dashes);
    EXPECT_EQ(run.row(r + 2), std::string(25, ' ') + "A  " + "       600.00");
    EXPECT_EQ(run.row(r + 3), "");  // after the last movement row
    EXPECT_TRUE(run.row(r + 4).starts_with("31/12 BILANCIO NUMERI"));
    EXPECT_EQ(run.row(r + 5), "");
    EXPECT_TRUE(run.row(r + 6).starts_with("31/12 Interessi"));
    EXPECT_EQ(run.row(r + 7), "");
    EXPECT_TRUE(run.row(r + 8).starts_with("31/12 Ns.resid. CRED/DEB"));
    EXPECT_EQ(run.row(r + 9), "");
    EXPECT_EQ(run.row(r + 10), "");
    EXPECT_EQ(run.row(r + 11), std::string(53, ' ') + "------------  ------------");
    EXPECT_EQ(run.row(r + 13), "PREMI UN TASTO");
}

TEST(Statement, SummaryLines) {
    ScriptedRun run;
    run.keys(statement("NNk"));
    run.run(bank::run);
    const int r = rowWith(run, "Interessi =");
    ASSERT_NE(r, 0) << run.screenText();
    EXPECT_EQ(run.row(r - 1), "");
    EXPECT_EQ(run.row(r), "Interessi =  40.52777862548828");
    // The net interest as formed, not the stored 28.36944580078125 (the
    // line is longer than the screen and continues on the next row).
    EXPECT_EQ(run.row(r + 1) + run.row(r + 2),
              "- Ritenuta fiscale  30  % =  12.15833377838135   (= Interessi netti  28.36944484710693  )");
    EXPECT_EQ(run.row(r + 3), " Risultato        +628.37");

    // No interest: no summary.
    ScriptedRun none;
    none.keys(key::newAccount("10") + key::opening("A", "1000") + key::EndOfEntry + key::interest() + key::AnyKey +
              key::statement() + "NNk");
    none.run(bank::run);
    EXPECT_EQ(rowWith(none, "Interessi ="), 0);
    EXPECT_EQ(rowWith(none, "Risultato"), 0);
}

// The worked example with the tax percentage `tax` typed at the
// calculation's prompt (Enter keeps 30), then the statement with `reply` at
// its own tax prompt, neither printed nor with partial totals.
std::string statementAfterTax(const std::string& tax, const std::string& reply) {
    return key::newAccount("10") + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1,7") +
           key::EndOfEntry + key::interest("5", tax) + key::AnyKey + key::statement(reply) + "NNk";
}

TEST(Statement, SummaryStatesTheRateOfTheCalculationOrTheOneTypedThere) {
    // Gross interest 40.52777862548828 in every case. The statement's tax
    // prompt offers the account's rate; a rate typed there is applied
    // before the rows, Enter keeps the calculation as it is.
    const std::string at26 =
        "- Ritenuta fiscale  26  % =  10.53722286224365   (= Interessi netti  29.99055576324463  )";
    struct Case {
        const char* title;
        std::string tax, reply;
        std::string prompt;
        std::string taxLine;  // empty: no tax line
        std::string result;
    } cases[] = {
        // 26 x 40.52777862548828 / 100 is stored as 10.537222862243652.
        {"computed at 26, Enter at the statement", "26", "", "Ritenuta fiscale ( 26  ) ?", at26,
         " Risultato        +629.99"},
        // 40 x 40.52777862548828 / 100 is stored as 16.211111068725586.
        {"computed at 26, 40 typed at the statement", "26", "40", "Ritenuta fiscale ( 26  ) ?",
         "- Ritenuta fiscale  40  % =  16.21111106872559   (= Interessi netti  24.3166675567627  )",
         " Risultato        +624.32"},
        {"computed at 30, 0 typed at the statement", "", "0", "Ritenuta fiscale ( 30  ) ?", "",
         " Risultato        +640.53"},
        {"computed at 0, Enter at the statement", "0", "", "Ritenuta fiscale ( 0  ) ?", "",
         " Risultato        +640.53"},
        {"computed at 0, 26 typed at the statement", "0", "26", "Ritenuta fiscale ( 0  ) ?", at26,
         " Risultato        +629.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The prompt, before the rows scroll it away.
        ScriptedRun asked;
        asked.keys(statementAfterTax(c.tax, c.reply));
        bool promptShown = false;
        asked.frontEnd().onWait = [&](const TextScreen&) {
            if (asked.frontEnd().keysLeft() == 3)
                promptShown = rowWith(asked, c.reply.empty() ? c.prompt : c.prompt + " " + c.reply) != 0;
        };
        asked.run(bank::run);
        EXPECT_TRUE(promptShown) << c.prompt;
        ScriptedRun run;
        run.keys(statementAfterTax(c.tax, c.reply));
        run.run(bank::run);
        const int r = rowWith(run, "Interessi =");
        ASSERT_NE(r, 0) << run.screenText();
        EXPECT_EQ(run.row(r), "Interessi =  40.52777862548828");
        if (c.taxLine.empty()) {
            EXPECT_EQ(run.row(r + 1), c.result);
            continue;
        }
        // The tax line is longer than the screen and continues on the next row.
        EXPECT_EQ(run.row(r + 1) + run.row(r + 2), c.taxLine);
        EXPECT_EQ(run.row(r + 3), c.result);
    }
}

TEST(Statement, PrintedHeaderNamesAccountAndYear) {
    ScriptedRun run;
    run.keys(workedExampleEntry() + key::choose(key::mainMenu::Save) + "89{ENTER}7{ENTER}a" + key::AnyKey +
             key::statement() + "SNk");
    run.run(bank::run);
    EXPECT_NE(run.printed().find("\r\nChiusura 31/12   Tasso  5  %     N.C/C 007  Anno 0089\r\n"), std::string::npos)
        << run.printed();
}

TEST(Statement, NothingInMemory) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Statement));
    run.run(bank::run);
    EXPECT_EQ(run.row(5), "");
    EXPECT_EQ(run.row(6), "Non \u00E8 presente nessun file in memoria");
    EXPECT_EQ(run.row(9), "Finito!");
}

TEST(Statement, PrinterFailureRepeatAndContinue) {
    const std::string expected = fixture("statement_below.prn");
    ScriptedRun shown;
    shown.machine().printer().failSend(1, err::PrinterTimeout);
    shown.keys(statement("SS") + "S");
    shown.run(bank::run);
    EXPECT_NE(rowWith(shown, "E R R O R E  :  24  alla linea  510"), 0) << shown.screenText();

    ScriptedRun repeat;
    repeat.machine().printer().failSend(1, err::PrinterTimeout);
    repeat.keys(statement("SS") + "S" + key::Repeat + key::AnyKey);
    repeat.run(bank::run);
    EXPECT_EQ(withCronOf(repeat.printed(), expected), expected);

    // CONT gives up the line that failed: the first empty line.
    ScriptedRun skip;
    skip.machine().printer().failSend(1, err::PaperOut);
    skip.keys(statement("SS") + "S" + key::Cont + key::AnyKey);
    skip.run(bank::run);
    EXPECT_EQ(withCronOf(skip.printed(), expected), expected.substr(2));

    // MENU' leaves the statement.
    ScriptedRun menu;
    menu.machine().printer().failSend(1, err::DeviceIo);
    menu.keys(statement("SS") + "S" + key::Menu);
    menu.run(bank::run);
    EXPECT_EQ(menu.row(1), "C O N T O   C O R R E N T E");
    EXPECT_EQ(menu.printed(), "");
}

}  // namespace
}  // namespace gestiva::bank
