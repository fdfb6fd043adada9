// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_read_ahead.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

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
    if (cores < 2 || names_.size() < 2 || records_ <= 0) return;
    unsigned long long bytes = 0;
    for (const std::string& name : names_) {
        try {
            if (!disk_.exists(name)) continue;
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(disk_.hostPath(name), ec);
            if (!ec) bytes += size;
        } catch (...) {
            // The reader meets this at the month's turn.
        }
    }
    if (bytes < SmallYearBytes) return;
    // A table of amounts holds at most one entry per operation slot.
    const unsigned long long tableBytes = static_cast<unsigned long long>(records_) * MonthAmounts::EntryBytes;
    const unsigned long long byBudget = std::max(TableBudgetBytes / std::max(tableBytes, 1ull), 1ull);
    const std::size_t count =
        static_cast<std::size_t>(std::min<unsigned long long>({cores, names_.size(), byBudget, MostWorkers}));
    if (count < 2) return;
    try {
        for (std::size_t i = 0; i < count; ++i) slots_.push_back(std::make_unique<Slot>());
    } catch (...) {
        slots_.clear();  // no memory for them: every month is read at its turn
        return;
    }
    while (next_ < count) start(next_);
}

MonthReadAhead::~MonthReadAhead() {
    for (auto& slot : slots_)
        if (slot->done.valid()) slot->done.wait();
}

void MonthReadAhead::start(std::size_t index) {
    next_ = index + 1;
    Slot& slot = *slots_[index % slots_.size()];
    // The slot's last month was given up (or is done with): it is finished first.
    if (slot.done.valid()) slot.done.wait();
    slot.month = index;
    slot.clean = false;
    try {
        slot.done = std::async(std::launch::async, [&slot, this, index] {
            // Signals are for the program's own thread, which handles them.
            sigset_t all;
            sigfillset(&all);
            pthread_sigmask(SIG_BLOCK, &all, nullptr);
            readMonth(slot, disk_, names_[index], accounts_, records_);
        });
    } catch (...) {
        // No thread to be had: the month is read at its turn.
        slot.done = {};
    }
}

void MonthReadAhead::readMonth(Slot& slot, Disk& disk, const std::string& name, long long accounts, long long records) {
    slot.clean = false;
    slot.amounts.clear();
    try {
        if (disk.exists(name)) {
            // Room for every record the file can hold (the shortest takes
            // 10 bytes), up to the chart's slots: the table is made once.
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(disk.hostPath(name), ec);
            const unsigned long long fit = ec ? 0 : size / ShortestRecordBytes + 1;
            slot.amounts.reserve(
                static_cast<std::size_t>(std::min<unsigned long long>(fit, static_cast<unsigned long long>(records))));
            slot.scan.open(disk, name);
            if (!slot.scan.holdsNoData()) {
                slot.scan.skipHead(accounts);
                bool compact = true;
                slot.scan.readOperations(records, OperationFields::CodeAndAmount, [&](const OperationView& r) {
                    compact = slot.amounts.add(r.accountCode, r.amount) && compact;
                });
                slot.clean = compact;
            }
        }
    } catch (...) {
        // Whatever went wrong goes wrong again when the month is read at
        // its turn, and is reported there.
        slot.clean = false;
    }
    slot.scan.close();
}

const MonthAmounts* MonthReadAhead::take(std::size_t index) {
    if (slots_.empty() || index >= names_.size()) return nullptr;
    // The months before this one are done with: their slots go on with
    // the months after it.
    while (next_ < names_.size() && next_ < index + slots_.size()) start(next_);
    Slot& slot = *slots_[index % slots_.size()];
    if (slot.month != index || !slot.done.valid()) return nullptr;
    slot.done.wait();
    return slot.clean ? &slot.amounts : nullptr;
}

}  // namespace gestiva
