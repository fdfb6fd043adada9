// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month in memory and the bytes of its month file: the one writer and
// the one reader of the whole month, for every program that saves or loads
// one. Neither uses a console; the ledger's save and load dialogues call
// them, and so does the importer.

#include <functional>
#include <string>

#include "common/month_ledger.h"

namespace gestiva {

// The bytes of the month file of `month`: its results with the account
// rows 1 .. accounts, its opening balance, then one operation record for
// each slot from 0 up to, not including, the first slot whose date is 0
// (every slot when none is).
std::string monthFileBytes(const MonthLedger& month, int accounts);

// The parts of a month file, read one after the other.
enum class MonthFilePart {
    Head,        // the results and the account rows
    Opening,     // the opening balance
    Operations,  // the operation records up to the end of the file
};

// Runs the reading of one part, `read`. A runner may run it again after a
// failure, with `reset` first, which puts the reading back at the part's
// first byte.
using MonthFilePartRunner =
    std::function<void(MonthFilePart, const std::function<void()>& reset, const std::function<void()>& read)>;

// How the reading of a month file ended.
enum class MonthFileReading {
    Complete,
    NoData,           // the file holds no data at all: nothing was read
    MissingAccounts,  // the file ended before all account rows
};

// Reads the month file `bytes` into `month`, whose tables are already made:
// as many account rows as its per-account tables have accounts, operations
// into its slots up to the last (the records after it are ignored). The
// dates of every slot are set to 0 first. The results and the account rows
// read are stored even when rows are missing; then nothing more is read.
// Each part runs through `runPart` (when given). Throws RunError 62 when
// the file ends inside a record, DamagedMonthFile for a number that is not
// finite.
MonthFileReading readMonthFileBytes(std::string bytes, MonthLedger& month, const MonthFilePartRunner& runPart = {});

}  // namespace gestiva
