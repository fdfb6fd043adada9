// SPDX-License-Identifier: GPL-3.0-or-later
// BANCA in everyday use: "9 - ESCE", "1 - CARICA" and "8 - AZZERA" ask
// first when the account in memory was entered or corrected and not saved; notes typed with accented letters
// keep them in the typewriter form; the STOP key holds the statement while
// it scrolls; a function key ends a key pause.

#include <gtest/gtest.h>

#include <string>

#include "bank_run.h"

namespace gestiva::bank {
namespace {

namespace key = testing::key;
using testing::rowWith;
using testing::workedExampleEntry;

const std::string question = "Il conto in memoria non e' salvato: esco lo stesso (S/N) ?";
const std::string goOnQuestion = "Il conto in memoria non e' salvato: continuo lo stesso (S/N) ?";
const std::string save = key::save("26", "1");

TEST(UnsavedAccount, NineAsksAndNoGoesBackToTheMainScreen) {
    ScriptedRun run;
    run.keys(workedExampleEntry() + key::mainMenu::Leave);
    EXPECT_EQ(run.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_NE(rowWith(run, question), 0) << run.screenText();

    ScriptedRun no;
    no.keys(workedExampleEntry() + "9N");
    EXPECT_EQ(no.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(no.row(1), "C O N T O   C O R R E N T E");
    EXPECT_NE(rowWith(no, "C'\u00E8 qualcosa in memoria."), 0) << no.screenText();

    ScriptedRun yes;
    yes.keys(workedExampleEntry() + "9N9s");
    RunResult result = yes.run(bank::run);
    EXPECT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(UnsavedAccount, LoadAndResetAskFirst) {
    for (const std::string& choice : {key::mainMenu::Load, key::mainMenu::Reset}) {
        SCOPED_TRACE(choice);
        ScriptedRun asked;
        asked.keys(workedExampleEntry() + choice);
        asked.run(bank::run);
        // The question says that the load or the reset goes on, not that
        // the program ends.
        EXPECT_NE(rowWith(asked, goOnQuestion), 0) << asked.screenText();
        EXPECT_EQ(rowWith(asked, question), 0) << asked.screenText();
        EXPECT_EQ(rowWith(asked, "C  A  R  I  C  A"), 0);

        // "N": the main screen, the account still there and still unsaved.
        ScriptedRun no;
        no.keys(workedExampleEntry() + choice + "N{WAIT}" + key::mainMenu::Leave);
        no.run(bank::run);
        EXPECT_NE(rowWith(no, "C'\u00E8 qualcosa in memoria."), 0) << no.screenText();
        EXPECT_TRUE(no.row(11).ends_with("Operazioni massime :  10")) << no.screenText();
        EXPECT_NE(rowWith(no, question), 0) << no.screenText();
    }
    // "S": the reset empties memory; the load starts (and, the table being
    // there and holding no file of its name, its first attempt resets memory
    // as well).
    ScriptedRun reset;
    reset.keys(workedExampleEntry() + key::chooseGivingUp(key::mainMenu::Reset));
    reset.run(bank::run);
    EXPECT_EQ(rowWith(reset, "qualcosa"), 0) << reset.screenText();
    ScriptedRun load;
    load.keys(workedExampleEntry() + key::chooseGivingUp(key::mainMenu::Load));
    load.run(bank::run);
    EXPECT_EQ(load.row(2), "  C  A  R  I  C  A") << load.screenText();
    EXPECT_NE(rowWith(load, "Anno ?"), 0) << load.screenText();

    // Saved and not changed since: no question.
    ScriptedRun saved;
    saved.keys(workedExampleEntry() + save + key::choose(key::mainMenu::Load));
    saved.run(bank::run);
    EXPECT_EQ(saved.row(2), "  C  A  R  I  C  A") << saved.screenText();
}

TEST(UnsavedAccount, NothingUnsavedLeavesAtOnce) {
    const std::string cases[] = {
        workedExampleEntry() + save + key::mainMenu::Leave,  // saved
        workedExampleEntry() + key::chooseGivingUp(key::mainMenu::Reset) +
            key::mainMenu::Leave,  // reset: nothing in memory
    };
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        ScriptedRun run;
        run.keys(keys);
        EXPECT_EQ(run.run(bank::run).end, RunEnd::Returned) << run.screenText();
    }
    // A correction after the save is unsaved again.
    ScriptedRun corrected;
    corrected.keys(workedExampleEntry() + save + key::choose(key::mainMenu::Correct) + key::rowRange("2") +
                   key::movement("2/7", "prelievo", "D", "", "1,7") + key::interest() + key::AnyKey +
                   key::mainMenu::Leave);
    corrected.run(bank::run);
    EXPECT_NE(rowWith(corrected, question), 0) << corrected.screenText();
}

TEST(BankNotes, AccentedLettersAreKeptInTheTypewriterForm) {
    // "Tasse Università" typed (à is code page 437 byte 133): the note holds
    // codes 32 to 126 only, so the à becomes "a'".
    ScriptedRun run;
    run.keys(key::newAccount("10") + key::opening("A", "1000") +
             key::movement("2/7", "Tasse Universit{#133}", "d", "400", "1,7") + key::EndOfEntry + key::interest("5") +
             key::AnyKey + save);
    run.run(bank::run);
    const std::string file = run.readFile("C0010026.ASC");
    EXPECT_NE(file.find("Tasse Universita'"), std::string::npos) << file;
}

// The statement of the worked example on the screen, with partial totals,
// so that it scrolls.
std::string statementOnScreen() { return workedExampleEntry() + key::statement() + "NS"; }

TEST(StopKey, HoldsTheStatementUntilTheNextKey) {
    ScriptedRun run;
    // STOP, then "z" resumes; "k" ends "PREMI UN TASTO"; the closing pause
    // then waits.
    run.keys(statementOnScreen() + "{STOP}zk");
    std::string heldScreen;
    run.frontEnd().onWait = [&](const TextScreen& screen) {
        if (run.frontEnd().holds() == 1 && heldScreen.empty()) heldScreen = screen.dump();
    };
    EXPECT_EQ(run.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.frontEnd().holds(), 1);
    // Held while the rows scrolled: the statement had begun, not ended.
    EXPECT_NE(heldScreen.find("Premi <STOP> per interrompere lo scorrimento"), std::string::npos) << heldScreen;
    EXPECT_EQ(heldScreen.find("PREMI UN TASTO"), std::string::npos) << heldScreen;
    // "z" was not taken as input: "k" ended "PREMI UN TASTO" and the closing
    // pause is waiting for its key.
    EXPECT_NE(rowWith(run, "Finito!"), 0) << run.screenText();
    EXPECT_EQ(run.row(run.screen().cursorRow() - 1), "PREMI UN TASTO");
}

TEST(StopKey, IsNeverInput) {
    // Typed at a key wait, the STOP key is skipped: "9" still leaves.
    ScriptedRun run;
    run.keys("{STOP}9");
    EXPECT_EQ(run.run(bank::run).end, RunEnd::Returned);
}

TEST(BankKeyPause, FunctionKeyEndsTheClosingPause) {
    // Before the first error screen F1 types nothing; it ends the pause all
    // the same and the main screen follows.
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Statement) + "{F1}");
    EXPECT_EQ(run.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E");
}

}  // namespace
}  // namespace gestiva::bank
