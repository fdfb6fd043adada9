// SPDX-License-Identifier: GPL-3.0-or-later
// The key pause takes any key, a function key too, without typing its
// text; a typed line shows the cursor while it is typed and gives it back
// its visibility after Enter.

#include <gtest/gtest.h>

#include <string>

#include "common/console.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

TEST(KeyPause, EndsOnAFunctionKeyWithoutTypingItsText) {
    for (const char* key : {"{F1}", "{F2}", "{F10}", "{UP}", "x", "{ENTER}"}) {
        SCOPED_TRACE(key);
        ScriptedRun run;
        run.machine().setFunctionKeyText(1, "PAUSE");  // as the ledger sets it
        run.keys(std::string(key) + "7");
        keyPause(run.machine());
        // The next question gets the next key, not the rest of "PAUSE".
        EXPECT_EQ(readMenuChoice(run.machine()).ch, '7');
        EXPECT_EQ(run.frontEnd().keysLeft(), 0u);
    }
}

TEST(KeyPause, TextStillToComeFromAnEarlierKeyEndsItFirst) {
    // "PAUSE" typed at a prompt that took only its "P": the pause takes the
    // "A", as it would take any typed character.
    ScriptedRun run;
    run.machine().setFunctionKeyText(1, "PAUSE");
    run.keys("{F1}");
    EXPECT_EQ(run.machine().waitKey(), Key::character('P'));
    keyPause(run.machine());
    EXPECT_EQ(run.machine().waitKey(), Key::character('U'));
}

TEST(TypedLine, CursorShownWhileTypingAndHiddenAfterEnter) {
    ScriptedRun run;
    TextScreen& s = run.machine().screen();
    s.setCursorVisible(false);  // as the ledger and the summary start
    std::vector<bool> shownAtWait;
    run.frontEnd().onWait = [&](const TextScreen& screen) { shownAtWait.push_back(screen.cursorVisible()); };
    run.keys("ab{ENTER}");
    EXPECT_EQ(readTypedLine(run.machine(), false), "ab");
    EXPECT_EQ(shownAtWait, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(s.cursorVisible());

    // A refused line is typed again with the cursor still shown.
    shownAtWait.clear();
    run.keys("a,b{ENTER}c{ENTER}");
    EXPECT_EQ(readTypedLine(run.machine(), true), "c");
    EXPECT_EQ(shownAtWait, std::vector<bool>(6, true));
    EXPECT_FALSE(s.cursorVisible());

    // Where the cursor was shown, it stays shown.
    s.setCursorVisible(true);
    run.keys("d{ENTER}");
    readTypedLine(run.machine(), false);
    EXPECT_TRUE(s.cursorVisible());
}

}  // namespace
}  // namespace gestiva
