// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "platform/scripted.h"

namespace gestiva {
namespace {

// A plain character stands for itself and a name in braces for one key. {#172} gives a character
// by its code, and {LBRACE} is the way to type the brace that would otherwise open a name. An
// unknown name and a brace left open both throw, so a mistyped script stops the test instead of
// feeding it the wrong keys.
TEST(KeyScript, NamesAndCharacters) {
    auto keys = parseKeyScript("a{ENTER}{F10}{#172}{LBRACE}{BREAK}{LEFT}");
    std::vector<Key> expected{Key::character('a'), Key::character(13),     Key::function(10),    Key::character(172),
                              Key::character('{'), Key{KeyCode::Break, 0}, Key{KeyCode::Left, 0}};
    EXPECT_EQ(keys, expected);
    EXPECT_THROW(parseKeyScript("{NOPE}"), std::invalid_argument);
    EXPECT_THROW(parseKeyScript("{F1"), std::invalid_argument);
}

// A function key reaches the program as the characters of its text, one per wait. F7 has no text
// and yields nothing, so the ten waits are the 8 characters of F1, the 1 of F2 and the x. An
// eleventh wait throws, because a script that has run out cannot block for more input.
TEST(Keyboard, FunctionKeysTypeTheirTextAndEmptyOnesNothing) {
    ScriptedRun run;
    Machine& m = run.machine();
    m.setFunctionKeyText(1, "REG.MESE");
    m.setFunctionKeyText(2, "\xAC");
    run.keys("{F7}{F1}{F2}x");
    std::string typed;
    for (int i = 0; i < 10; ++i) typed.push_back(static_cast<char>(m.waitKey().ch));
    EXPECT_EQ(typed,
              "REG.MESE\xAC"
              "x");
    EXPECT_THROW(m.waitKey(), InputExhausted);
}

TEST(Keyboard, PollDoesNotWaitAndSeesPendingText) {
    ScriptedRun run;
    Machine& m = run.machine();
    // With no key queued a poll returns empty at once, where waitKey would throw InputExhausted.
    EXPECT_FALSE(m.pollKey().has_value());
    m.setFunctionKeyText(5, "RESET\r");
    run.keys("{F5}");
    // One F5 press answers six polls: the rest of its text stays pending between calls and comes
    // out before the poll turns empty.
    std::string typed;
    while (auto k = m.pollKey()) typed.push_back(static_cast<char>(k->ch));
    EXPECT_EQ(typed, "RESET\r");
}

TEST(Keyboard, LabelLineOnRow25ForEightyAndFortyColumns) {
    ScriptedRun run;
    Machine& m = run.machine();
    m.setFunctionKeyText(1, "REG.MESE");
    m.setFunctionKeyText(3, "C/C     ");
    m.showKeyLabels(true);
    // At 80 columns each label fills 8 cells: the digit, up to 6 characters of text and a blank,
    // so REG.MESE is cut to REG.ME. At 40 columns it fills 4 cells, the digit and 3 characters,
    // with no blank between labels.
    EXPECT_EQ(m.screen().rowUtf8(25).substr(0, 24), "1REG.ME 2       3C/C    ");
    EXPECT_EQ(m.screen().cell(25, 2).bg, 7);
    m.screen().setColumns(40);
    m.refreshKeyLabels();
    EXPECT_EQ(m.screen().rowText(25).substr(0, 12), "1REG2   3C/C");
    m.showKeyLabels(false);
    EXPECT_EQ(m.screen().rowUtf8(25), "");
}

TEST(Keyboard, TextsSurviveTheHandoverToAnotherProgram) {
    Keyboard a, b;
    a.setFunctionKeyText(1, "REG.MESE");
    // A byte above 127, a comma and a carriage return must all come through the serialized form
    // unchanged.
    a.setFunctionKeyText(4, std::string("\xAC,\r", 3));
    b.deserialize(a.serialize());
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(b.functionKeyText(n), a.functionKeyText(n)) << n;
    b.deserialize("zz");  // malformed text changes nothing and does not crash
    EXPECT_EQ(b.functionKeyText(1), "REG.MESE");
}

// A step under an error screen that answers from a list.
struct Answers {
    // Used up from the front, one for each failure. A test must list at least as many answers as
    // failures it causes, since front() on an empty vector is undefined.
    std::vector<ErrorAnswer> answers;
    std::vector<std::pair<int, int>> seen;  // (error, place)
    // The returned handler keeps a pointer to this object, so the object must outlive the steps
    // that can call it.
    ErrorHandler handler() {
        return [this](const RunError& e, int place) {
            seen.emplace_back(e.number(), place);
            ErrorAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
    }
};

TEST(Step, RetryRunsTheFailingStepAgainAndContinueSkipsIt) {
    ScriptedRun run;
    Machine& m = run.machine();
    Answers answers{{ErrorAnswer::Retry, ErrorAnswer::Continue}, {}};
    m.setErrorHandler(answers.handler());
    int attempts = 0;
    bool after = false;
    // The first attempt fails and is answered Retry, the second fails and is answered Continue,
    // after which step returns normally. The handler receives the error number, 61 for a full
    // disk, and the place given as the first argument.
    m.step(120, [&] {
        ++attempts;
        raise(err::DiskFull);
    });
    after = true;  // Continue goes on after the failing step
    EXPECT_TRUE(after);
    EXPECT_EQ(attempts, 2);  // the first try and the retry
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0], std::make_pair(61, 120));

    attempts = 0;
    answers.answers = {ErrorAnswer::Retry};
    m.step(121, [&] {
        if (++attempts == 1) raise(err::DriveNotReady);
    });
    EXPECT_EQ(attempts, 2);  // the retry succeeded
}

// A step that adds up as it goes owns its reset: a retry starts from the
// sum as it was before the step, not from what the failed attempt left.
TEST(Step, ResetRunsBeforeEveryRetry) {
    ScriptedRun run;
    Machine& m = run.machine();
    Answers answers{{ErrorAnswer::Retry}, {}};
    m.setErrorHandler(answers.handler());
    const int before = 5;
    int sum = before;
    int attempts = 0, resets = 0;
    // The reset runs only ahead of a retry, not ahead of the first attempt. Here the sum goes 5 to
    // 8, the attempt fails, the reset puts back 5 and the retry reaches 8; without it the result
    // would be 11.
    m.step(
        122,
        [&] {
            ++resets;
            sum = before;
        },
        [&] {
            sum += 3;
            if (++attempts == 1) raise(err::PastEnd);
        });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(sum, 8);
}

// The failures a quiet step names pass without the error screen; others
// come to it, and a retry that then fails quietly still says so.
TEST(Step, QuietStepPassesOnlyTheFailuresItNames) {
    ScriptedRun run;
    Machine& m = run.machine();
    Answers answers{{ErrorAnswer::Retry}, {}};
    m.setErrorHandler(answers.handler());
    const auto missing = [](int number) { return number == err::FileNotFound; };
    // The result tells the caller what happened: false when a named failure was passed over, true
    // when the body finished.
    EXPECT_FALSE(m.quietStep(140, missing, [] { raise(err::FileNotFound); }));
    EXPECT_TRUE(answers.seen.empty());
    int attempts = 0;
    EXPECT_FALSE(m.quietStep(141, missing, [&] { raise(++attempts == 1 ? err::DiskFull : err::FileNotFound); }));
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0], std::make_pair(61, 141));
    EXPECT_TRUE(m.quietStep(142, missing, [] {}));
}

// These two answers leave step by an exception of their own type, so the code after the step does
// not run, whatever the failure was.
TEST(Step, MenuAndEndLeaveTheDialogue) {
    ScriptedRun run;
    Machine& m = run.machine();
    Answers answers{{ErrorAnswer::Menu, ErrorAnswer::End}, {}};
    m.setErrorHandler(answers.handler());
    EXPECT_THROW(m.step(1, [] { raise(err::FileNotFound); }), BackToMenu);
    EXPECT_THROW(m.step(2, [] { raise(err::PastEnd); }), ProgramEnd);
}

// Memory that cannot be had inside a step is the failure "no memory
// left", and the retry runs the step again.
TEST(Step, FailedAllocationIsFailureSeven) {
    ScriptedRun run;
    Machine& m = run.machine();
    Answers answers{{ErrorAnswer::Retry}, {}};
    m.setErrorHandler(answers.handler());
    int attempts = 0;
    // The bad_alloc is turned into a RunError before the handler is asked, so the handler sees an
    // ordinary error number and place.
    m.step(130, [&] {
        if (++attempts == 1) throw std::bad_alloc();
    });
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0], std::make_pair(err::NoMemory, 130));
    // Without an error screen it travels on as that failure.
    m.setErrorHandler(nullptr);
    try {
        m.step(131, [] { throw std::bad_alloc(); });
        ADD_FAILURE() << "no failure";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::NoMemory);
    }
}

TEST(Step, WithoutHandlerTheErrorPropagates) {
    ScriptedRun run;
    EXPECT_THROW(run.machine().step(1, [] { raise(err::BadFileName); }), RunError);
}

// Returns 3 so that a test can recognise the exit code. The only other way out of the loop is an
// exception from reading or printing.
int echoUntilEnter(Machine& m) {
    for (;;) {
        Key k = m.waitKey();
        if (k.isChar(ch::Enter)) return 3;
        m.screen().print(std::string(1, static_cast<char>(k.ch)));
    }
}

// A run turns each way a program can stop into a RunEnd value, so exceptions such as
// InputExhausted do not reach the test.
TEST(ScriptedRun, OutcomesOfARun) {
    {
        ScriptedRun run;
        run.keys("ab{ENTER}");
        RunResult r = run.run(echoUntilEnter);
        EXPECT_EQ(r.end, RunEnd::Returned);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(run.row(1), "ab");
    }
    {
        ScriptedRun run;
        run.keys("ab");
        EXPECT_EQ(run.run(echoUntilEnter).end, RunEnd::InputExhausted);
    }
    {
        // The break ends the program at its next output.
        ScriptedRun run;
        run.keys("a{BREAK}b{ENTER}");
        EXPECT_EQ(run.run(echoUntilEnter).end, RunEnd::Break);
        EXPECT_EQ(run.row(1), "a");
    }
    {
        ScriptedRun run;
        // The value returned here becomes the result of runProgram, and through it the exit code
        // of the whole run.
        run.starter().onStart = [](const std::string&) { return 7; };
        RunResult r = run.run([](Machine& m) -> int { return m.runProgram("BANCA.EXE"); });
        EXPECT_EQ(r.end, RunEnd::Returned);
        EXPECT_EQ(r.exitCode, 7);
        EXPECT_EQ(run.starter().started, std::vector<std::string>{"BANCA.EXE"});
        // With no program available the start fails with error 53; no handler is set, so the run
        // ends as Unhandled and carries that number.
        run.starter().available.clear();
        r = run.run([](Machine& m) -> int { return m.runProgram("BANCA.EXE"); });
        EXPECT_EQ(r.end, RunEnd::Unhandled);
        EXPECT_EQ(r.errorNumber, 53);
    }
}

TEST(ScriptedRun, KeysHeldForAWaitAndKeysTypedAheadAfterEmptyPolls) {
    ScriptedFrontEnd fe;
    TextScreen screen;
    fe.push("{WAIT}a");
    // The 2 is how many polls must come back empty before "b" is given. The poll made while "a" is
    // still held does not count towards it.
    fe.pushTypedAhead("bc", 2);
    EXPECT_FALSE(fe.pollKey());  // "a" comes only at a wait
    EXPECT_EQ(fe.waitKey(screen), Key::character('a'));
    EXPECT_FALSE(fe.pollKey());
    EXPECT_FALSE(fe.pollKey());
    EXPECT_EQ(fe.pollKey(), Key::character('b'));
    EXPECT_EQ(fe.pollKey(), Key::character('c'));  // only the first waits for the empty polls
    EXPECT_FALSE(fe.pollKey());
}

TEST(Machine, TableSizesBeyondMemoryAreFailureSeven) {
    ScriptedRun run;
    Machine& m = run.machine();
    EXPECT_NO_THROW(m.checkTableSize(301, 64));
    // 1e12 slots of 64 bytes are 64 TB, and 1e30 is beyond any 64-bit integer, so the size has to
    // be judged before it is converted. NaN compares false with everything, and a plain "too
    // large" test would let it through.
    for (double slots : {1e12, 1e30, std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            m.checkTableSize(slots, 64);
            ADD_FAILURE() << slots;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::NoMemory) << slots;
        }
    }
    EXPECT_GT(m.freeMemoryBytes(), 0u);
}

// A refused switch must also leave the machine in text mode, not only throw.
TEST(Machine, GraphicsScreenMissingIsAFailure) {
    ScriptedRun run;
    run.frontEnd().graphicsAvailable = false;
    EXPECT_THROW(run.machine().enterGraphics(), RunError);
    EXPECT_FALSE(run.machine().inGraphics());
}

}  // namespace
}  // namespace gestiva
