// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one check of every function that works on the month in memory.

#include <string_view>

#include "ledger/ledger_state.h"

namespace gestiva::ledger {

// What happens when there is no month in memory.
enum class WithoutMonth {
    // The notice in light cyan, an empty line, light grey and the key
    // pause; the function then returns to its sub-menu.
    KeyPause,
    // The save: an empty line, the notice in the current colours and an
    // empty line, then the whole start-up again (StartOver is thrown).
    StartOver,
};

// True when a month is in memory (slot 0 holds an operation). Otherwise
// shows `notice` as `without` says and returns false.
bool guardMonthInMemory(Ledger& ledger, std::string_view notice, WithoutMonth without = WithoutMonth::KeyPause);

}  // namespace gestiva::ledger
