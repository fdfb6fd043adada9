// SPDX-License-Identifier: GPL-3.0-or-later
// An advisory lock (flock) on a folder, held by a program for as long as
// it reads and writes several files there as one piece of work, so that a
// second such program waits for the first to end instead of reading the
// files the first is about to replace. The folder itself is locked (it is
// there for as long as its files are, and no lock file is left beside
// them); a print job into the same folder takes the same lock for its
// length.
#pragma once

#include <chrono>
#include <filesystem>

namespace gestiva {

class FolderLock {
public:
    enum class Taken {
        Held,        // this program holds the lock now
        Busy,        // another program held it for the whole wait
        Unavailable  // the folder cannot be opened, or takes no locks: none held
    };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on `folder`, waiting up to `wait` while another
    // program holds it.
    Taken take(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace gestiva
