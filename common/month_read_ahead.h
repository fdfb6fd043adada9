// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month files of a year read ahead of their turn, side by side on
// worker threads, when they are large enough for that to pay and the
// program may use more than one core. The reader still goes through the
// months one after the other, in order, and asks here for each month's
// amounts: it gets them when the file was found, held data and was read
// to its end without a failure. For any other file it gets nothing and
// reads the month itself, as it would without this, so that every message
// and every failure comes at its own month's turn, exactly where the
// one-at-a-time reading meets it. The sums are the caller's, in the files'
// order, so they are the same floats either way.
//
// Memory: a few months are in hand at a time, each with its own read
// buffer and its table of amounts (at most one entry per operation slot
// of the chart); the number of months in hand is kept so that the tables
// stay within a fixed budget.

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"

namespace gestiva {

class Disk;

class MonthReadAhead {
public:
    // `names`: the month files in the order they will be asked for;
    // `accounts` account rows and at most `records` operation records each.
    // Decides here whether to read ahead at all: not for a year of small
    // files, nor on a single core.
    MonthReadAhead(Disk& disk, std::vector<std::string> names, long long accounts, long long records);
    ~MonthReadAhead();
    MonthReadAhead(const MonthReadAhead&) = delete;
    MonthReadAhead& operator=(const MonthReadAhead&) = delete;

    // How many months are read at the same time (0: none ahead).
    std::size_t workers() const { return slots_.size(); }

    // The amounts of month `index` (asked for in increasing order), waiting
    // for them; nothing when the month was not read cleanly ahead. The
    // table holds until the next call.
    const std::vector<OperationAmount>* take(std::size_t index);

    // Total bytes of the year's files under which everything is read on
    // one thread.
    static constexpr unsigned long long SmallYearBytes = 2ull << 20;
    // The most memory the tables of amounts may take together.
    static constexpr unsigned long long TableBudgetBytes = 6ull << 20;
    // More months at a time than this gain nothing: the summing in order
    // on the reader's thread keeps pace with about so many.
    static constexpr unsigned long long MostWorkers = 8;
    static constexpr unsigned long long ShortestRecordBytes = 10;

private:
    struct Slot {
        MonthFileScan scan;
        std::vector<OperationAmount> amounts;
        std::size_t month = 0;  // the month it reads or has read
        bool clean = false;     // read to its end without a failure
        std::future<void> done;
    };
    void start(std::size_t index);
    static void readMonth(Slot& slot, Disk& disk, const std::string& name, long long accounts, long long records);

    Disk& disk_;
    std::vector<std::string> names_;
    long long accounts_;
    long long records_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::size_t next_ = 0;  // the next month to start
};

// How many cores this process may run on.
unsigned usableCores();

}  // namespace gestiva
