#pragma once
// Shared pieces of the annual functions' tests: the three-account chart,
// month files written from a list of operations, and the screen search.

#include <string>
#include <vector>

#include "platform/scripted.h"
#include "tests/support/ledger_dialogue.h"

namespace gestiva::ledger::testing {

using test_support::screenHas;

// The three-account chart, at most 300 operations a month.
inline std::string annualChart() { return test_support::threeAccountChart(300); }

// One operation record as the ledger writes it: every field followed by a
// carriage return, the record by a line feed. Numbers are given as they
// stand in the file (" 2000 ", "-50 ").
struct Record {
    std::string date, code, note, amount, balance;
};

// A month file of the three-account chart: the results (only the fifth,
// income less expense, matters here), three account rows, the opening
// balance and the records.
inline std::string monthFile(const std::string& netBalance, const std::string& opening,
                             const std::vector<Record>& records) {
    std::string file = " 0 \r 0 \r 0 \r 0 \r" + netBalance + "\r 0 \r 0 \r 0 \r 0 \r\n";
    for (int i = 0; i < 3; ++i) file += " 0 \r 0 \r 0 \r 0 \r\n";
    file += opening + "\r\n";
    for (const Record& r : records)
        file += r.date + "\r" + r.code + "\r" + r.note + "\r" + r.amount + "\r" + r.balance + "\r\n";
    return file;
}

}  // namespace gestiva::ledger::testing
