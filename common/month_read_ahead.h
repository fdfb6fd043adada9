// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month files of a year read ahead of their turn, side by side on
// worker threads, when they are large enough for that to pay and the
// program may use more than one core. Each file is read in parts of a
// fixed size, every worker taking the next part of the year: a part's
// records start after the first CR LF at its first byte or after it, and
// end with the next part's start. The reader still goes through the months
// one after the other, in order, and asks here for each month's amounts:
// they come part by part, in the file's order, while the later parts are
// still being read, and the month counts as read ahead when its file was
// found, held data and every part was read to its very end without a
// failure (so that the parts' records are those of reading the file from
// its start: the first part starts after the head, and each one ends
// exactly where the next starts).
// For any other file the reader puts back what the blocks it was given
// changed and reads the month itself, as it would without this, so that
// every message and every failure comes at its own month's turn, exactly
// where the one-at-a-time reading meets it. The sums are the caller's, in
// the files' order, so they are the same floats either way.
//
// Memory: each worker has its read buffer, and at most two parts a worker
// are read and not yet handed over (a bounded queue: a worker that is
// ahead waits for the reader), whatever the size of the chart or of the
// files; the workers are as many as the cores the process may use.

#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"

namespace gestiva {

class Disk;

// The amounts of a part of a month read ahead, six bytes an operation: the
// account code as a whole number of 16 bits and the amount. A month with
// any other code (a fraction, a negative or a larger number) is not kept
// here: it is read at its turn.
class MonthAmounts {
public:
    void clear() {
        codes_.clear();
        amounts_.clear();
    }
    // False, keeping nothing, when the code has no 16-bit form.
    bool add(float accountCode, float amount) {
        if (!(accountCode >= 0 && accountCode <= 65535) || std::signbit(accountCode)) return false;
        const auto code = static_cast<std::uint16_t>(accountCode);
        if (static_cast<float>(code) != accountCode) return false;
        codes_.push_back(code);
        amounts_.push_back(amount);
        return true;
    }
    std::size_t size() const { return amounts_.size(); }
    OperationAmount operator[](std::size_t i) const { return {static_cast<float>(codes_[i]), amounts_[i]}; }

    class const_iterator {
    public:
        const_iterator(const MonthAmounts* table, std::size_t at) : table_(table), at_(at) {}
        OperationAmount operator*() const { return (*table_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const MonthAmounts* table_;
        std::size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::vector<std::uint16_t> codes_;
    std::vector<float> amounts_;
};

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

    // How many threads read ahead (0: none).
    std::size_t workers() const { return threads_.size(); }

    // Hands the amounts of month `index` (asked for in increasing order) to
    // `take`, part by part in the file's order, waiting for each: the first
    // `count` amounts of each table. True when the month was read cleanly
    // ahead and all of its amounts were handed over; false when it was not
    // (nothing read ahead, or a month that turned out to be missing,
    // damaged or failing after some parts were handed over).
    bool take(std::size_t index, const std::function<void(const MonthAmounts&, std::size_t count)>& take);

    // Total bytes of the year's files under which everything is read on
    // one thread.
    static constexpr unsigned long long SmallYearBytes = 2ull << 20;
    // The bytes of a part, and how far past its planned end its records
    // may go to reach a CR LF (a part that finds none there is not read
    // ahead, nor its month).
    static constexpr std::uint64_t PartBytes = 256 * 1024;
    static constexpr std::uint64_t LongestReach = 64 * 1024;

private:
    struct Part {
        std::size_t month = 0;
        std::uint64_t from = 0;  // its records start after the first CR LF at `from` or after (0: the file's start)
        std::uint64_t to = 0;    // and end where the next part's start (the file's end for the last)
        bool last = false;
    };
    struct Slot {
        MonthAmounts amounts;
        bool clean = false;
        bool done = false;  // read, and not yet handed over
    };
    void work();
    void readPart(const Part& part, Slot& slot, MonthFileScan& scan);
    // Where records would start for a part planned from `offset` of the
    // file: after the first CR LF at `offset` or after it, or at the end.
    std::uint64_t recordStart(const std::string& name, std::uint64_t offset);
    void stopWorkers();

    Disk& disk_;
    std::vector<std::string> names_;
    long long accounts_;
    long long records_;
    std::vector<Part> parts_;              // of the whole year, in order
    std::vector<std::size_t> monthParts_;  // where each month's parts start in parts_ (one more at the end)
    std::vector<Slot> slots_;              // part j in slot j % slots_.size()
    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable partRead_;  // the reader waits on it for a part
    std::condition_variable roomMade_;  // the workers wait on it for room
    std::size_t next_ = 0;              // the next part to read
    std::size_t handedOn_ = 0;          // the parts before this one are handed over
    bool stop_ = false;
};

// How many cores this process may run on.
unsigned usableCores();

}  // namespace gestiva
