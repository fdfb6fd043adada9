// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/disk_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace gestiva {

namespace {
// Forwards the disk operations of a save to the POSIX calls and holds the one pointer that picks
// which object receives them. FileBeside asks diskCalls() at each step, so a UseDiskCalls
// redirects it from then on, and its destructor puts back the pointer it found. Nested ones must
// therefore end in reverse order.
DiskCalls hostCalls;
DiskCalls* current = &hostCalls;
}  // namespace

int DiskCalls::open(const std::filesystem::path& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t DiskCalls::write(int fd, const char* bytes, std::size_t size) {
    ssize_t n = 0;
    // A call interrupted before writing anything is retried; a short count is returned as it is,
    // and FileBeside::flush sends the rest.
    do n = ::write(fd, bytes, size);
    while (n < 0 && errno == EINTR);
    return n;
}

int DiskCalls::fsync(int fd) { return ::fsync(fd); }

int DiskCalls::close(int fd) { return ::close(fd); }

int DiskCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int DiskCalls::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other errors, EEXIST among them, go back with errno untouched, which FileBeside::claim
    // reads.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace rename: a hard link is made
    // only where no name is, and the temporary name then goes.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

int DiskCalls::syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int result = ::fsync(fd);
    // close may overwrite errno, and the caller needs the one fsync set.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
}

int DiskCalls::unlink(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

DiskCalls& diskCalls() { return *current; }

UseDiskCalls::UseDiskCalls(DiskCalls& calls) : previous_(current) { current = &calls; }

UseDiskCalls::~UseDiskCalls() { current = previous_; }

}  // namespace gestiva
