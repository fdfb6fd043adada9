// SPDX-License-Identifier: GPL-3.0-or-later
// "3 - IMMETTE": the table's size, the rows typed field by field at their
// columns, the checks that ask a field again, note rows, the end question
// and the line reader's editing keys.

#include <gtest/gtest.h>

#include "bank_run.h"

namespace gestiva::bank {
namespace {

namespace key = testing::key;
using testing::rowWith;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Start of a new account of `maxRows` rows, up to the first row's side.
std::string newAccount(const std::string& maxRows = "10") { return key::newAccount(maxRows); }

const std::string kOpeningRow =
    blanks(25) + "A" + blanks(2) + "    1,000.00" + blanks(8) + "365" + blanks(14) + "     365";

TEST(Entry, RowsAtTheirColumns) {
    ScriptedRun run;
    run.keys(newAccount() + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1,7"));
    run.run(bank::run);
    const int head = rowWith(run, "DATA  OPERAZIONI");
    ASSERT_NE(head, 0);
    EXPECT_EQ(run.row(head), "DATA  OPERAZIONI         S    CAPITALE    VALUT GRN       N U M E R I  (/1000)");
    EXPECT_EQ(run.row(head + 1), blanks(54) + "D A R E      A V E R E");
    EXPECT_EQ(run.row(head + 2), std::string(79, '-'));
    EXPECT_EQ(run.row(head + 3), kOpeningRow);
    EXPECT_EQ(run.row(head + 4), "2/7  " + blanks(1) + "prelievo" + blanks(11) + "d" + blanks(2) + "      400.00" +
                                     blanks(1) + " 1/ 7" + blanks(2) + "183" + blanks(1) + "      73");
    EXPECT_EQ(run.row(head + 5), "?");  // the next row's date
}

TEST(Entry, RefusedCapitalsAreAskedAgainOnTheSameRow) {
    // 0.01 (held as 0.0099999998) and -5 are below 0.01; 99999999 is held as
    // 100000000; 99999990 is held as 99999992 and accepted. (0 is the one
    // capital the opening balance takes besides: see the next test.)
    ScriptedRun run;
    run.keys(newAccount() + "A{ENTER}.01{ENTER}-5{ENTER}99999999{ENTER}99999990{ENTER}");
    run.run(bank::run);
    const int head = rowWith(run, "DATA  OPERAZIONI");
    // Nine digit positions: the accepted capital does not fit and is
    // written whole after "%".
    EXPECT_EQ(run.row(head + 3).substr(0, 42), blanks(25) + "A" + blanks(2) + "%99,999,992.00");
    EXPECT_EQ(run.row(head + 3).substr(48, 3), "365");
    EXPECT_EQ(run.row(head + 4), "?");
    ScriptedRun small;
    small.keys(newAccount() + "A{ENTER}.01{ENTER}.02{ENTER}");
    small.run(bank::run);
    EXPECT_EQ(small.row(rowWith(small, "DATA  OPERAZIONI") + 3),
              blanks(25) + "A" + blanks(2) + "        0.02" + blanks(8) + "365" + blanks(14) + "       0");
}

TEST(Entry, OpeningBalanceAloneTakesZero) {
    // The new account's help asks for 0 as the opening balance of an account
    // opened after 1 January: row 1 takes it. Any later row still refuses 0
    // (and a text that is no number, which reads as 0) on the same row.
    ScriptedRun run;
    run.keys(newAccount() + "A{ENTER}0{ENTER}" + "1/7{ENTER}versamento{ENTER}a{ENTER}0{ENTER}abc{ENTER}500{ENTER}");
    run.run(bank::run);
    const int head = rowWith(run, "DATA  OPERAZIONI");
    ASSERT_NE(head, 0);
    EXPECT_EQ(run.row(head + 3),
              blanks(25) + "A" + blanks(2) + "        0.00" + blanks(8) + "365" + blanks(14) + "       0");
    EXPECT_EQ(run.row(head + 4), "1/7   versamento         a        500.00  ?");  // the value date asked
    EXPECT_EQ(run.row(head + 5), "");
}

TEST(Entry, NumberBeyondSinglePrecisionIsRefusedLikeAnyLargeOne) {
    ScriptedRun run;
    run.keys(newAccount() + "A{ENTER}1E99{ENTER}");
    EXPECT_EQ(run.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(rowWith(run, "E R R O R E"), 0);
    EXPECT_EQ(run.screen().cursorColumn(), 31);  // the capital asked again
}

TEST(Entry, ValueDatesAreCheckedAgainstTheFixedCalendar) {
    ScriptedRun run;
    run.keys(newAccount() + "A{ENTER}1000{ENTER}" + "1/3{ENTER}bonifico{ENTER}+{ENTER}100{ENTER}" +
             "31,4{ENTER}30,2{ENTER}0,5{ENTER}5,13{ENTER}2.5,3{ENTER}29,2{ENTER}");
    run.run(bank::run);
    const int head = rowWith(run, "DATA  OPERAZIONI");
    EXPECT_EQ(run.row(head + 4), "1/3  " + blanks(1) + "bonifico" + blanks(11) + "+" + blanks(2) + "      100.00" +
                                     blanks(1) + "29/ 2" + blanks(2) + "306" + blanks(1) + "      31");
    EXPECT_EQ(run.row(head + 5), "?");
}

TEST(Entry, NoteRowsAndTheEndQuestion) {
    // "x" makes a note row: shown as typed, an empty line after it. "N" at
    // the end question asks the same row's date again; another key asks the
    // question again on its own rows.
    ScriptedRun run;
    run.keys(newAccount() + key::opening("A", "1000") + "3/3{ENTER}nota{ENTER}x{ENTER}" + "{ENTER}N" +
             key::movement("4/4", "spesa", "-", "10", "4,4") + "{ENTER}q");
    run.run(bank::run);
    const int note = rowWith(run, "nota");
    ASSERT_NE(note, 0) << run.screenText();
    EXPECT_EQ(run.row(note), "3/3  " + blanks(1) + "nota" + blanks(15) + "x");
    EXPECT_EQ(run.row(note + 1), "");
    EXPECT_EQ(run.row(note + 2), "");  // the empty date that ended the row
    EXPECT_EQ(run.row(note + 3), "");
    EXPECT_EQ(run.row(note + 4), "Vuoi terminare l'immissione (S/N) ? N");
    EXPECT_EQ(run.row(note + 5), "4/4  " + blanks(1) + "spesa" + blanks(14) + "-" + blanks(2) + "       10.00" +
                                     blanks(1) + " 4/ 4" + blanks(2) + "271" + blanks(14) + "       3");
    // "q" asks the question again over its own two rows.
    const int question = rowWith(run, "? q");
    EXPECT_EQ(question, note + 8);
    EXPECT_EQ(run.screen().cursorRow(), question);
}

TEST(Entry, OtherKeyAsksTheEndQuestionAgainOnItsRows) {
    ScriptedRun run;
    run.keys(newAccount() + "A{ENTER}1000{ENTER}{ENTER}qz");
    run.run(bank::run);
    const int q = rowWith(run, "Vuoi terminare");
    ASSERT_NE(q, 0);
    EXPECT_EQ(run.row(q), "Vuoi terminare l'immissione (S/N) ? z");
    EXPECT_EQ(run.row(q - 1), "");
    EXPECT_EQ(run.row(q + 1), "");
    EXPECT_EQ(run.screen().cursorRow(), q);  // waiting on the same row again
    EXPECT_EQ(run.screen().cursorColumn(), 37);
}

TEST(Entry, SmallestTableHoldsOnlyTheOpeningBalance) {
    // "Operazioni massime" 1 to 3 leave no room for the closing rows: asked
    // again over the same rows, like 0; with 4 the opening balance fills
    // the table.
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Movements) + "3{ENTER}0{ENTER}-2{ENTER}4{ENTER}kA{ENTER}1000{ENTER}");
    run.run(bank::run);
    const int full = rowWith(run, "La memoria \u00E8 piena.");
    ASSERT_NE(full, 0) << run.screenText();
    EXPECT_EQ(run.row(full + 1), "");
    EXPECT_EQ(run.row(full + 3), "Tasso interessi ( 0  ) ?");

    ScriptedRun refused;
    refused.keys(key::choose(key::mainMenu::Movements) + "3{ENTER}2{ENTER}");
    refused.run(bank::run);
    EXPECT_EQ(refused.row(5), "Non \u00E8 presente nessun file in memoria.");
    EXPECT_EQ(refused.row(6), "");
    EXPECT_EQ(refused.row(7), "Operazioni massime ? 2");  // asked again over the same rows
    EXPECT_EQ(refused.row(8), "");
    EXPECT_EQ(refused.screen().cursorRow(), 7);
}

TEST(Entry, TableTooLargeForMemoryIsFailureSeven) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Movements) + "1E30{ENTER}");
    run.run(bank::run);
    EXPECT_NE(rowWith(run, "E R R O R E  :  7  alla linea"), 0) << run.screenText();
}

TEST(LineReader, BackspaceLeftArrowAndEsc) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Movements) + "123{BS}{LEFT}{LEFT}{LEFT}99{ESC}4{F9}{DOWN}{#200}5");
    run.run(bank::run);
    EXPECT_EQ(run.row(7), "Operazioni massime ? 45");
    EXPECT_EQ(run.screen().cursorColumn(), 24);
}

TEST(LineReader, AtMost255CharactersAcrossRows) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Movements) + std::string(300, '7') + "{BS}{BS}");
    run.run(bank::run);
    // "Operazioni massime ? " is 21 characters: 255 typed reach row 10,
    // column 36; two taken back leave 253.
    EXPECT_EQ(run.row(7), "Operazioni massime ? " + std::string(59, '7'));
    EXPECT_EQ(run.row(8), std::string(80, '7'));
    EXPECT_EQ(run.row(9), std::string(80, '7'));
    EXPECT_EQ(run.row(10), std::string(34, '7'));
    EXPECT_EQ(run.screen().cursorRow(), 10);
    EXPECT_EQ(run.screen().cursorColumn(), 35);
}

}  // namespace
}  // namespace gestiva::bank
