// SPDX-License-Identifier: GPL-3.0-or-later
// REGMESE hides the cursor at start; a typed field shows it.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

TEST(TypingCursor, ShownWhileAFieldIsTypedHiddenAtTheMenus) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", testing::chartText());
    std::string seen;  // one letter a wait: "v" cursor shown, "h" hidden
    run.frontEnd().onWait = [&](const TextScreen& screen) { seen += screen.cursorVisible() ? 'v' : 'h'; };
    // Main menu and entry sub-menu keys; the opening balance "12" and
    // Enter; an empty date (Enter), which ends the month; then the one-key
    // question whether to save.
    run.keys(test_support::keys::ledger::newMonth("12") + test_support::keys::ledger::EndOfMonth);
    run.run(ledger::run);
    EXPECT_EQ(seen, "hhvvvvh");
}

}  // namespace
}  // namespace gestiva::ledger
