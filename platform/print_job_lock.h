// SPDX-License-Identifier: GPL-3.0-or-later
// An advisory lock (flock) that a print job holds on what it writes to,
// for the job's length, so that the jobs of two programs come out whole
// one after the other instead of mixed line by line. A program that finds
// the lock taken waits for the other's job to end, up to the printer's
// time-out, and then fails as a printer not answering (24).
//
// Locks are per file: a job that locks the same file twice (its PDF folder
// is also the state's folder) holds it once.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace gestiva {

class PrintJobLock {
public:
    PrintJobLock() = default;
    ~PrintJobLock() { release(); }
    PrintJobLock(const PrintJobLock&) = delete;
    PrintJobLock& operator=(const PrintJobLock&) = delete;

    // Takes the lock on the file or folder `path` (nothing to lock when it
    // is missing). Throws RunError 24 when another program holds it past
    // `timeout`.
    void take(const std::filesystem::path& path, std::chrono::milliseconds timeout);
    void release();
    bool held() const { return file_.has_value(); }

private:
    // The device and inode of the file held, its key in the process's
    // table of locked files.
    std::optional<std::pair<unsigned long long, unsigned long long>> file_;
};

}  // namespace gestiva
