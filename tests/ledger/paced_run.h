// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted run in which each key has a moment: keys given with keys()
// are pressed only when the program waits for one, keys given with
// typeAhead() are pressed while it is busy and are seen by its polls of
// the keyboard (after a number of polls that find nothing). A plain
// ScriptedRun hands every script key to the first poll; the listings poll
// after every operation, so their tests need to say when a key comes.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/keys.h"
#include "platform/scripted.h"

namespace gestiva::ledger::testing {

class PacedRun : public ScriptedRun {
public:
    // Each key pressed only at a wait for a key, never seen by a poll.
    void keys(std::string_view script) {
        for (const Key& k : parseKeyScript(script)) {
            frontEnd().push("{WAIT}");
            frontEnd().push(k);
        }
    }
    // Pressed while the program is busy: its polls find nothing
    // `emptyPollsFirst` times, then take these keys one a poll.
    void typeAhead(std::string_view script, int emptyPollsFirst = 0) {
        frontEnd().pushTypedAhead(script, emptyPollsFirst);
    }
    // The listings end by themselves or wait for a key once the keys ran
    // out; any other end is a fault of the test's program.
    RunEnd run(ProgramFn program) {
        const RunResult result = ScriptedRun::run(program);
        EXPECT_TRUE(result.end == RunEnd::Returned || result.end == RunEnd::InputExhausted)
            << "the run ended otherwise, failure " << result.errorNumber;
        return result.end;
    }
};

}  // namespace gestiva::ledger::testing
