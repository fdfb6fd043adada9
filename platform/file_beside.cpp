// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_beside.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "platform/disk_calls.h"

namespace gestiva {

namespace {

constexpr std::size_t HeldBytes = 64 * 1024;

std::atomic<int> tempCounter{0};

// The temporary files being written now, kept where a signal handler can
// remove them: plain static storage, a slot's path written before the slot
// is marked in use. A file renamed into place meanwhile is no longer found
// under its temporary name, so removing it then does no harm.
struct TemporarySlot {
    std::atomic<int> inUse{0};
    char path[4096] = {};
};
std::array<TemporarySlot, 16> temporaries;

int holdTemporary(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() >= sizeof temporaries[0].path) return -1;
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        TemporarySlot& slot = temporaries[i];
        int expected = 0;
        if (!slot.inUse.compare_exchange_strong(expected, 2)) continue;
        std::memcpy(slot.path, text.c_str(), text.size() + 1);
        slot.inUse.store(1);
        return static_cast<int>(i);
    }
    return -1;  // more files at once than slots: this one is not cleaned on a signal
}

void releaseTemporary(int& index) {
    if (index >= 0) temporaries[static_cast<std::size_t>(index)].inUse.store(0);
    index = -1;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

FileBeside::~FileBeside() { discard(); }

int FileBeside::create(const std::filesystem::path& target) {
    DiskCalls& calls = diskCalls();
    const std::filesystem::path folder = target.parent_path();
    removeStaleTemporaryFiles(folder.empty() ? std::filesystem::path(".") : folder);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The temporary name starts with "." so no listing or lookup sees it.
    const std::string base = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temp = folder / (base + std::to_string(++tempCounter));
        // Held before it exists, so that a signal coming the moment it is
        // made still finds it.
        int slot = holdTemporary(temp);
        const int fd = calls.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int host = errno;
            releaseTemporary(slot);
            if (host == EEXIST) continue;  // a leftover, or a link planted there
            return host;
        }
        if (replacing) ::fchmod(fd, old.st_mode & 07777);
        temp_ = std::move(temp);
        fd_ = fd;
        slot_ = slot;
        inPlace_ = false;
        held_.clear();
        return 0;
    }
    return EEXIST;
}

int FileBeside::failed(int host) {
    discard();
    return host;
}

int FileBeside::flush() {
    DiskCalls& calls = diskCalls();
    std::string_view left = held_;
    while (!left.empty()) {
        const ssize_t n = calls.write(fd_, left.data(), left.size());
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    held_.clear();
    return 0;
}

int FileBeside::write(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    held_.append(bytes);
    if (held_.size() < HeldBytes) return 0;
    const int host = flush();
    return host == 0 ? 0 : failed(host);
}

int FileBeside::finish() {
    if (fd_ < 0) return EBADF;
    DiskCalls& calls = diskCalls();
    int host = flush();
    if (host == 0 && calls.fsync(fd_) != 0) host = errno;
    if (host == 0) ::fstat(fd_, &written_);
    const int fd = fd_;
    fd_ = -1;
    if (calls.close(fd) != 0 && host == 0) host = errno;
    return host == 0 ? 0 : failed(host);
}

int FileBeside::placed(const std::filesystem::path& folder) {
    inPlace_ = true;
    releaseTemporary(slot_);
    // The rename is done: a folder that cannot be synced has the new file
    // under its name already, so only the host's cache is left to write.
    (void)diskCalls().syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return 0;
}

int FileBeside::replace(const std::filesystem::path& target) {
    if (temp_.empty() || fd_ >= 0 || inPlace_) return EBADF;
    if (diskCalls().rename(temp_, target) != 0) return failed(errno);
    return placed(target.parent_path());
}

int FileBeside::claim(const std::filesystem::path& name) {
    if (temp_.empty() || fd_ >= 0 || inPlace_) return EBADF;
    if (diskCalls().renameNoReplace(temp_, name) != 0) {
        const int host = errno;
        return host == EEXIST ? EEXIST : failed(host);
    }
    return placed(name.parent_path());
}

void FileBeside::discard() {
    DiskCalls& calls = diskCalls();
    if (fd_ >= 0) calls.close(fd_);
    fd_ = -1;
    if (!temp_.empty() && !inPlace_) calls.unlink(temp_);
    temp_.clear();
    held_.clear();
    releaseTemporary(slot_);
}

int replaceWhole(const std::filesystem::path& target, std::string_view bytes) {
    FileBeside file;
    if (const int host = file.create(target)) return host;
    if (const int host = file.write(bytes)) return host;
    if (const int host = file.finish()) return host;
    return file.replace(target);
}

void removeTemporaryFilesNow() noexcept {
    for (TemporarySlot& slot : temporaries)
        if (slot.inUse.load() == 1) ::unlink(slot.path);
}

long temporaryOwner(const std::string& entry) {
    // ".NAME.<pid>.<n>": NAME any name, pid and n decimal numbers.
    if (entry.size() < 6 || entry[0] != '.') return 0;
    const std::size_t lastDot = entry.rfind('.');
    if (lastDot == std::string::npos || lastDot + 1 == entry.size() || lastDot < 2) return 0;
    const std::size_t pidDot = entry.rfind('.', lastDot - 1);
    if (pidDot == std::string::npos || pidDot == 0 || pidDot + 1 == lastDot) return 0;
    const std::string_view view(entry);
    const std::string_view pid = view.substr(pidDot + 1, lastDot - pidDot - 1);
    if (!allDigits(view.substr(lastDot + 1)) || !allDigits(pid)) return 0;
    return std::stol(std::string(pid));
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    const long self = static_cast<long>(::getpid());
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const long owner = temporaryOwner(entry);
        if (owner <= 0 || owner == self) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        // Only a file whose writer is gone: a live process (or one of
        // another user, EPERM) may still be writing it.
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

}  // namespace gestiva
