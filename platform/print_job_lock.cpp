// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print_job_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/run_error.h"

namespace gestiva {

namespace {

// The files this process holds locked, by device and inode: a second open
// of the same file would be a second lock, which the first one blocks.
struct Held {
    int fd;
    int count;
};
std::mutex heldLock;
std::map<std::pair<unsigned long long, unsigned long long>, Held> heldFiles;

}  // namespace

void PrintJobLock::take(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
    if (held()) return;
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;  // nothing there yet: the job's own checks say what is wrong
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        ::close(fd);
        return;
    }
    const auto id =
        std::make_pair(static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino));
    std::unique_lock<std::mutex> guard(heldLock);
    if (auto it = heldFiles.find(id); it != heldFiles.end()) {
        ::close(fd);
        ++it->second.count;
        file_ = id;
        return;
    }
    guard.unlock();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);  // a file system without locks: the job goes on unlocked
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            raise(err::PrinterTimeout, "printer busy: another program's job holds " + path.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    guard.lock();
    heldFiles[id] = Held{fd, 1};
    file_ = id;
}

void PrintJobLock::release() {
    if (!file_) return;
    const std::lock_guard<std::mutex> guard(heldLock);
    auto it = heldFiles.find(*file_);
    file_.reset();
    if (it == heldFiles.end()) return;
    if (--it->second.count == 0) {
        ::close(it->second.fd);  // closing the only descriptor ends the lock
        heldFiles.erase(it);
    }
}

}  // namespace gestiva
