// SPDX-License-Identifier: GPL-3.0-or-later
// BANCA's frame: the main screen, the menu key with its polling window, the
// reset, leaving, the error screen and its answers, the keyboard break.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_run.h"
#include "common/bank_numbers.h"

namespace gestiva::bank {
namespace {

namespace key = testing::key;
using testing::rowWith;
using testing::workedExampleEntry;

const std::string kDashes(79, '-');

TEST(MainScreen, EveryLineAtStart) {
    ScriptedRun run;
    RunResult result = run.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E");
    EXPECT_EQ(run.row(2), "");
    EXPECT_EQ(run.row(3), "Interessi calcolati con il metodo DIRETTO (forma SCALARE)");
    EXPECT_EQ(run.row(4), "");
    EXPECT_EQ(run.row(8), kDashes);
    EXPECT_EQ(run.row(9), "");
    // Nothing in memory: neither memory line.
    const std::string bytes = run.row(10);
    ASSERT_EQ(bytes.rfind("Bytes left  ", 0), 0u) << bytes;
    EXPECT_TRUE(bytes.ends_with("     Operazioni massime :  0")) << bytes;
    const std::string digits = bytes.substr(12, bytes.find(' ', 12) - 12);
    EXPECT_GT(std::stoull(digits), 0u) << "free memory not estimated";
    EXPECT_EQ(run.row(11), "");
    EXPECT_EQ(run.row(12), kDashes);
    EXPECT_EQ(run.row(14), std::string(20, ' ') + std::string(24, '-'));
    EXPECT_EQ(run.row(15), std::string(22, ' ') + "M E N U `");
    EXPECT_EQ(run.row(16), std::string(20, ' ') + std::string(24, '-'));
    EXPECT_EQ(run.row(18), " 1 - CARICA         4 - CORREGGE             9 - ESCE");
    EXPECT_EQ(run.row(19), " 2 - SALVA          5 - STAMPA/VISUALIZZA");
    EXPECT_EQ(run.row(20), " 3 - IMMETTE        8 - AZZERA");
    EXPECT_EQ(run.row(21), "");
    EXPECT_EQ(run.row(22), ">");
    EXPECT_FALSE(run.machine().keyboard().labelsShown());
}

TEST(MainScreen, MovementsInMemoryAndTheReset) {
    ScriptedRun run;
    run.keys(workedExampleEntry());
    run.run(bank::run);
    EXPECT_EQ(run.row(10), "C'\u00E8 qualcosa in memoria.");
    EXPECT_TRUE(run.row(11).ends_with("    Operazioni massime :  10")) << run.row(11);

    ScriptedRun reset;
    reset.keys(workedExampleEntry() + key::chooseGivingUp(key::mainMenu::Reset));
    reset.run(bank::run);
    EXPECT_EQ(rowWith(reset, "qualcosa"), 0);
    EXPECT_TRUE(reset.row(10).ends_with("    Operazioni massime :  0")) << reset.row(10);
}

TEST(MainScreen, TaxPercentStaysTheOneTypedAfterTheMainScreen) {
    // The entry sets the tax to 12; a second entry fails (the table
    // exists), the error screen's CONT goes on with it, and its tax prompt
    // still shows 12: the main screen drawn in between keeps the account's
    // rate.
    ScriptedRun run;
    run.keys(key::newAccount("10") + key::opening("A", "1000") + key::EndOfEntry + key::interest("5", "12") +
             key::AnyKey + key::choose(key::mainMenu::Movements) + "5{ENTER}" + key::Cont + key::AnyKey +
             key::opening("A", "1000") + key::EndOfEntry + key::line(""));
    run.run(bank::run);
    int last = 0;
    for (int r = 1; r <= 25; ++r)
        if (run.row(r).starts_with("Ritenuta fiscale")) last = r;
    ASSERT_NE(last, 0) << run.screenText();
    EXPECT_EQ(run.row(last), "Ritenuta fiscale ( 12  ) ?");
    EXPECT_EQ(run.row(last - 2), "Tasso interessi ( 5  ) ?");
}

TEST(MenuKeys, SecondKeyInThePollingWindowCancelsTheFirst) {
    ScriptedRun run;
    // "3" and at once "1": the entry does not start, the "1" is forgotten
    // and the prompt is asked again on the same rows.
    run.keys("31");
    RunResult result = run.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(rowWith(run, "I  M  M  E  T  T  E"), 0);
    EXPECT_EQ(run.row(22), ">3");  // the new prompt over the old one
    EXPECT_EQ(run.row(23), "");
    EXPECT_EQ(run.screen().cursorRow(), 22);
    EXPECT_EQ(run.screen().cursorColumn(), 2);
    EXPECT_EQ(run.frontEnd().keysTaken(), 2);
}

TEST(MenuKeys, ResetStaysDoneWhenCancelled) {
    ScriptedRun run;
    run.keys(workedExampleEntry() + "8Sx" + "{WAIT}x");
    run.run(bank::run);
    EXPECT_EQ(rowWith(run, "qualcosa"), 0);
    EXPECT_TRUE(run.row(10).ends_with("    Operazioni massime :  0")) << run.row(10);
}

TEST(MenuKeys, OtherKeysRedrawTheMainScreen) {
    for (const char* key : {"0", "x", "6", "7", "{ENTER}"}) {
        ScriptedRun run;
        run.keys(std::string(key) + "{WAIT}");
        run.run(bank::run);
        EXPECT_EQ(run.row(22), ">") << key;
        EXPECT_EQ(run.frontEnd().keysTaken(), 1) << key;
        EXPECT_EQ(run.screen().cursorRow(), 22) << key;
    }
    // "6" shows its notice until the main screen returns.
    // (the new prompt's ">" falls on its first letter).
    ScriptedRun run;
    run.keys("61");
    run.run(bank::run);
    EXPECT_NE(rowWith(run, ">pzione non disponibile"), 0) << run.screenText();
}

TEST(MenuKeys, UnavailableOptionIsShownForAPause) {
    // "6" and "7" show "Opzione non disponibile" and hold it for a busy
    // pause of 300 before the polling window and the main screen.
    for (const char* key : {"6", "7"}) {
        SCOPED_TRACE(key);
        ScriptedRun run;
        std::vector<long> pausesWithTheNotice;
        run.frontEnd().onPause = [&](long count) {
            if (rowWith(run, "Opzione non disponibile") != 0) pausesWithTheNotice.push_back(count);
        };
        run.keys(std::string(key) + "{WAIT}");
        EXPECT_EQ(run.run(bank::run).end, RunEnd::InputExhausted);
        EXPECT_EQ(pausesWithTheNotice, std::vector<long>{300});
        EXPECT_EQ(rowWith(run, "Opzione non disponibile"), 0);  // the main screen is back
        EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E");
    }
}

// With nothing unsaved in memory (the question asked for unsaved work is
// tested with the other questions at the end of the program).
TEST(MenuKeys, NineLeavesAtOnce) {
    ScriptedRun run;
    run.keys("9");
    RunResult result = run.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(run.screenText().find_first_not_of('\n'), std::string::npos);
}

TEST(MenuKeys, KeyboardBreakEndsTheProgram) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Movements) + "1{BREAK}");
    EXPECT_EQ(run.run(bank::run).end, RunEnd::Break);
}

// A second "3 - IMMETTE" without a save tries to create the table again:
// failure 10 on the bank error screen.
std::string tableExistsFailure() { return workedExampleEntry() + key::choose(key::mainMenu::Movements) + "5{ENTER}"; }

TEST(ErrorScreen, ShowsCodeAndPlaceAndTheFiveAnswers) {
    ScriptedRun run;
    run.keys(tableExistsFailure());
    run.run(bank::run);
    const int r = rowWith(run, "E R R O R E");
    ASSERT_NE(r, 0) << run.screenText();
    EXPECT_EQ(run.row(r), "E R R O R E  :  10  alla linea  310");
    EXPECT_EQ(run.row(r - 1), "");
    EXPECT_EQ(run.row(r + 1), "la tabella c'e' gia'");
    EXPECT_EQ(run.row(r + 2), "Push: [F1] REPEAT  [F2] CONT   [F3] STOP  [F4] MENU'  [F5] RESET");
    EXPECT_EQ(run.row(r + 3), "?");
    const char* words[] = {"REPEAT\r", "CONT\r", "STOP\r", "MENU'\r", "RESET\r"};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(run.machine().keyboard().functionKeyText(k), words[k - 1]);
}

TEST(ErrorScreen, FunctionKeysAreUndefinedBeforeTheFirstFailure) {
    ScriptedRun run;
    run.run(bank::run);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(run.machine().keyboard().functionKeyText(k), "");
}

TEST(ErrorScreen, MenuAnswerReturnsToTheMainScreen) {
    ScriptedRun run;
    run.keys(tableExistsFailure() + key::Menu);
    run.run(bank::run);
    EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E");
    EXPECT_EQ(run.row(10), "C'\u00E8 qualcosa in memoria.");  // memory unchanged
}

TEST(ErrorScreen, RepeatRetriesAndUnknownRepliesAskAgain) {
    // REPEAT fails again (the table still exists); "re" in small letters and
    // an empty reply match nothing: four error lines in all.
    ScriptedRun run;
    run.keys(tableExistsFailure() + "{F1}re{ENTER}{ENTER}RE{ENTER}");
    run.run(bank::run);
    int errors = 0;
    for (int r = 1; r <= 25; ++r)
        if (run.row(r).rfind("E R R O R E  :  10 ", 0) == 0) ++errors;
    EXPECT_EQ(errors, 5);
}

TEST(ErrorScreen, ContinueGoesOnWithTheExistingTable) {
    ScriptedRun run;
    run.keys(tableExistsFailure() + key::Cont);
    run.run(bank::run);
    EXPECT_NE(rowWith(run, "Comincia con la rimanenza iniziale"), 0);
}

TEST(ErrorScreen, ResetEndsTheProgram) {
    ScriptedRun run;
    run.keys(tableExistsFailure() + key::ResetAll);
    RunResult result = run.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    const int r = rowWith(run, "R e s e t  !!!!");
    ASSERT_NE(r, 0);
    EXPECT_EQ(run.row(r - 1), "");
    EXPECT_EQ(run.row(r - 2), "? RESET");
}

TEST(ErrorScreen, StopReportsTheFailureAsNotHandled) {
    ScriptedRun run;
    run.keys(tableExistsFailure() + key::Stop);
    RunResult result = run.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::Unhandled);
    EXPECT_EQ(result.errorNumber, 10);
    const int r = rowWith(run, "Break!!");
    ASSERT_NE(r, 0);
    EXPECT_EQ(run.row(r - 1), "");
    EXPECT_GE(run.screen().bellCount(), 1);
}

}  // namespace
}  // namespace gestiva::bank

namespace gestiva::bank {
namespace {

TEST(ErrorScreen, FailureNumbersAreToldInWords) {
    // The printer of the statement fails with each number in turn: under
    // the error line, the suite's words for it, as importa tells them.
    const struct {
        int number;
        const char* words;
    } cases[] = {
        {4, "mese oltre il 12"},
        {7, "memoria insufficiente"},
        {10, "la tabella c'e' gia'"},
        {24, "la stampante non risponde"},
        {25, "guasto della stampante"},
        {27, "la stampante e' senza carta"},
        {53, "file non trovato"},
        {57, "errore di lettura"},
        {61, "disco pieno"},
        {62, "il file finisce prima del previsto"},
        {70, "scrittura non permessa"},
        {72, "il disco e' danneggiato"},
        {75, "accesso negato"},
        {76, "la cartella non c'e'"},
        {51, "errore di sistema"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedRun run;
        run.machine().printer().failSend(1, c.number);
        run.keys(testing::workedExampleEntry() + testing::key::statement() + "SN");
        run.run(bank::run);
        const std::string error = "E R R O R E  : " + longNumber(static_cast<float>(c.number)) + " alla linea  510";
        const int r = testing::rowWith(run, error);
        ASSERT_NE(r, 0) << run.screenText();
        EXPECT_EQ(run.row(r + 1), c.words);
        EXPECT_EQ(run.row(r + 2), "Push: [F1] REPEAT  [F2] CONT   [F3] STOP  [F4] MENU'  [F5] RESET");
    }
}

}  // namespace
}  // namespace gestiva::bank
