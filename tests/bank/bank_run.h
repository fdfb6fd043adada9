#pragma once
// Helpers for running BANCA under the scripted front end, and its tests'
// hand-written fixture files.

#include <fstream>
#include <sstream>
#include <string>

#include "bank/program.h"
#include "platform/scripted.h"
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

// Keys of a menu choice: the key, then nothing typed within the polling
// window.
inline std::string menuKey(char key) { return std::string(1, key) + "{WAIT}"; }

// A new account as in the worked example: opening balance "A" 1000, a
// debit of 400 valued 1/7, rate 5, the tax left at 30. `maxRows` rows.
inline std::string workedExampleEntry(const std::string& maxRows = "10") {
    return menuKey('3') + maxRows + "{ENTER}k" + "A{ENTER}1000{ENTER}" +
           "2/7{ENTER}prelievo{ENTER}d{ENTER}400{ENTER}1,7{ENTER}" + "{ENTER}S" + "5{ENTER}{ENTER}" + "k";
}

}  // namespace gestiva::bank::testing
