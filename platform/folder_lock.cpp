// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace gestiva {

// Holds an exclusive flock through a directory descriptor kept in fd_, where 0 or more means held.
// take() opens the folder, retries without blocking until the deadline and stores the descriptor
// only on success; a failure after the open closes it. release() does nothing when no lock is
// held.
FolderLock::Taken FolderLock::take(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    if (held()) return Taken::Held;
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Taken::Unavailable;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);  // a file system without locks
            return Taken::Unavailable;
        }
        // Tested after a failed try, so a wait of zero still tries the lock once.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return Taken::Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fd_ = fd;
    return Taken::Held;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor ends the lock
    fd_ = -1;
}

}  // namespace gestiva
