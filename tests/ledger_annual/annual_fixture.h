#pragma once
// Shared pieces of the annual functions' tests: a small chart of accounts
// and month files written from a list of operations.

#include <string>
#include <vector>

#include "platform/scripted.h"

namespace gestiva::ledger::testing {

// Income accounts 1 "Stipendio", 2 "Regali" (3 has no income name);
// expense accounts 1 "Affitto", 2 "Spesa", 3 "Auto". At most 300
// operations a month.
inline std::string annualChart() {
    return " 300           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
           "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";
}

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

inline bool screenHas(ScriptedRun& run, const std::string& utf8) {
    return run.screenText().find(utf8) != std::string::npos;
}

}  // namespace gestiva::ledger::testing
