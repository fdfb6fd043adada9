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
// Memory: the months in hand each have their own read buffer and their
// table of amounts (at most one entry per operation slot of the chart, six
// bytes an entry); the number of months in hand is kept so that the tables
// stay within a fixed budget, which holds a year of 100,000 operations a
// month in one round.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"

namespace gestiva {

class Disk;

// The amounts of a month read ahead, six bytes an operation: the account
// code as a whole number of 16 bits and the amount. A month with any other
// code (a fraction, a negative or a larger number) is not kept here: it is
// read at its turn.
class MonthAmounts {
public:
    void clear() {
        codes_.clear();
        amounts_.clear();
    }
    void reserve(std::size_t n) {
        codes_.reserve(n);
        amounts_.reserve(n);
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

    static constexpr std::size_t EntryBytes = sizeof(std::uint16_t) + sizeof(float);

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

    // How many months are read at the same time (0: none ahead).
    std::size_t workers() const { return slots_.size(); }

    // The amounts of month `index` (asked for in increasing order), waiting
    // for them; nothing when the month was not read cleanly ahead. The
    // table holds until the next call.
    const MonthAmounts* take(std::size_t index);

    // Total bytes of the year's files under which everything is read on
    // one thread.
    static constexpr unsigned long long SmallYearBytes = 2ull << 20;
    // The most memory the tables of amounts may take together: twelve
    // months of 100,000 operations.
    static constexpr unsigned long long TableBudgetBytes = 7500ull * 1024;
    // A year's months, all in one round (never more than the cores the
    // process may use).
    static constexpr unsigned long long MostWorkers = 12;
    static constexpr unsigned long long ShortestRecordBytes = 10;

private:
    struct Slot {
        MonthFileScan scan;
        MonthAmounts amounts;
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
