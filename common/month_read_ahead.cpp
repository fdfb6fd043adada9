// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_read_ahead.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/disk.h"

namespace gestiva {

unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

MonthReadAhead::MonthReadAhead(Disk& disk, std::vector<std::string> names, long long accounts, long long records)
    : disk_(disk), names_(std::move(names)), accounts_(accounts), records_(records) {
    const unsigned cores = usableCores();
    if (cores < 2 || names_.empty() || records_ <= 0) return;
    unsigned long long bytes = 0;
    monthParts_.push_back(0);
    for (std::size_t month = 0; month < names_.size(); ++month) {
        try {
            std::error_code ec;
            const std::uintmax_t size =
                disk_.exists(names_[month]) ? std::filesystem::file_size(disk_.hostPath(names_[month]), ec) : 0;
            if (disk_.exists(names_[month]) && !ec) {
                bytes += size;
                const std::uint64_t count = std::max<std::uint64_t>((size + PartBytes - 1) / PartBytes, 1);
                for (std::uint64_t k = 0; k < count; ++k)
                    parts_.push_back({month, k * PartBytes, (k + 1) * PartBytes, k + 1 == count});
            }
        } catch (...) {
            // The reader meets this at the month's turn.
        }
        monthParts_.push_back(parts_.size());
    }
    const std::size_t count = std::min<std::size_t>(cores, parts_.size());
    if (bytes < SmallYearBytes || count < 2) return;
    try {
        slots_.resize(2 * count);
    } catch (...) {
        slots_.clear();  // no memory for them: every month is read at its turn
        return;
    }
    // Signals are for the program's own thread, which handles them: the
    // workers start with all of them blocked.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
        for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    } catch (...) {
        // No thread to be had: every month is read at its turn.
        stopWorkers();
        threads_.clear();
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

MonthReadAhead::~MonthReadAhead() { stopWorkers(); }

void MonthReadAhead::stopWorkers() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    roomMade_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
}

void MonthReadAhead::work() {
    MonthFileScan scan;
    for (;;) {
        std::size_t part = 0;
        {
            std::unique_lock<std::mutex> hold(lock_);
            roomMade_.wait(hold, [&] { return stop_ || next_ >= parts_.size() || next_ < handedOn_ + slots_.size(); });
            if (stop_ || next_ >= parts_.size()) return;
            part = next_++;
        }
        Slot& slot = slots_[part % slots_.size()];
        readPart(parts_[part], slot, scan);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            slot.done = true;
        }
        partRead_.notify_one();  // only the reader waits for parts
    }
}

namespace {
// Ends the reading of a part early: it holds a code that is not kept here.
struct EndOfReading {};
}  // namespace

std::uint64_t MonthReadAhead::recordStart(const std::string& name, std::uint64_t offset) {
    const std::unique_ptr<FileReader> file = disk_.openFile(name);
    file->seek(offset - 1);  // the byte before, which may be the CR
    char bytes[4096];
    std::uint64_t at = offset - 1;  // of bytes[0]
    char before = 0;
    while (at < offset + LongestReach) {
        const std::size_t got = file->read(bytes, sizeof bytes);
        if (got == 0) return at;  // no CR LF before the end: the records end there
        for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '\n', got - (p - bytes))));) {
            const char previous = p == bytes ? before : p[-1];
            if (previous == '\r' && at + static_cast<std::uint64_t>(p - bytes) >= offset)
                return at + static_cast<std::uint64_t>(p - bytes) + 1;
            if (++p == bytes + got) break;
        }
        before = bytes[got - 1];
        at += got;
    }
    throw EndOfReading{};  // a field too long for a part: the month is read at its turn
}

void MonthReadAhead::readPart(const Part& part, Slot& slot, MonthFileScan& scan) {
    slot.amounts.clear();
    slot.clean = false;
    try {
        const std::string& name = names_[part.month];
        const std::uint64_t start = part.from == 0 ? 0 : recordStart(name, part.from);
        const std::uint64_t end = part.last ? UINT64_MAX : recordStart(name, part.to);
        scan.openPart(disk_, name, start, end == UINT64_MAX ? UINT64_MAX : end - start);
        if (part.from == 0) {
            if (scan.holdsNoData()) {
                scan.close();
                return;
            }
            scan.skipHead(accounts_);
        }
        scan.readOperations(records_, OperationFields::CodeAndAmount, [&](const OperationView& r) {
            if (!slot.amounts.add(r.accountCode, r.amount)) throw EndOfReading{};
        });
        // A byte 26 ends the month's data: the parts after it hold none.
        slot.clean = part.last || !scan.endedByMark();
    } catch (...) {
        // Whatever went wrong goes wrong again when the month is read at
        // its turn, and is reported there.
        slot.clean = false;
    }
    scan.close();
}

bool MonthReadAhead::take(std::size_t index, const std::function<void(const MonthAmounts&, std::size_t)>& take) {
    if (threads_.empty() || index + 1 >= monthParts_.size()) return false;
    const std::size_t first = monthParts_[index], last = monthParts_[index + 1];
    if (first == last) return false;  // not there when the year was planned
    bool clean = true;
    long long handed = 0;  // the reading of a month stops at its last slot
    for (std::size_t part = first; part < last; ++part) {
        Slot& slot = slots_[part % slots_.size()];
        {
            std::unique_lock<std::mutex> hold(lock_);
            partRead_.wait(hold, [&] { return slot.done; });
        }
        if (clean && handed < records_) {
            if (!slot.clean) {
                clean = false;
            } else {
                const auto count = static_cast<std::size_t>(
                    std::min<long long>(static_cast<long long>(slot.amounts.size()), records_ - handed));
                if (count > 0) take(slot.amounts, count);
                handed += static_cast<long long>(count);
            }
        }
        {
            const std::lock_guard<std::mutex> hold(lock_);
            slot.done = false;
            handedOn_ = part + 1;
        }
        roomMade_.notify_one();  // room for one more part
    }
    return clean;
}

}  // namespace gestiva
