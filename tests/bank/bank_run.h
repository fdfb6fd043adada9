// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for running BANCA under the scripted front end, and its tests'
// hand-written fixture files.

#include <fstream>
#include <sstream>
#include <string>

#include "bank/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva::bank::testing {

// The bytes of a hand-written fixture file in tests/bank/data.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(BANK_TEST_DATA "/") + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

using test_support::rowWith;

namespace key = test_support::keys::bank;

// A new account as in the worked example: opening balance "A" 1000, a
// debit of 400 valued 1/7, rate 5, the tax left at 30. `maxRows` rows.
inline std::string workedExampleEntry(const std::string& maxRows = "10") {
    return key::newAccount(maxRows) + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1,7") +
           key::EndOfEntry + key::interest("5") + key::AnyKey;
}

}  // namespace gestiva::bank::testing
