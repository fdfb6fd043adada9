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
#include <string>
#include <system_error>

#include "platform/disk_calls.h"

namespace gestiva {

namespace {

constexpr std::size_t HeldBytes = std::size_t{64} * 1024;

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

// A number as the writer writes it: decimal digits, no leading zero.
bool writtenNumber(std::string_view s) {
    return !s.empty() && s.size() <= 9 && s[0] != '0' &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The suite's own mark in a temporary name, before the host.
constexpr std::string_view TemporaryMark = ".gestiva-tmp.";

// This machine's name as temporary names carry it: a folder shared with
// another machine (another space of process numbers) holds that machine's
// temporaries too, which only it can tell alive or dead.
const std::string& temporaryHost() {
    static const std::string host = [] {
        char name[256] = {};
        std::string text = ::gethostname(name, sizeof name - 1) == 0 ? name : "";
        if (text.size() > 64) text.resize(64);
        for (char& c : text)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
                c = '_';
        return text.empty() ? std::string("host") : text;
    }();
    return host;
}

}  // namespace

FileBeside::~FileBeside() { discard(); }

int FileBeside::create(const std::filesystem::path& target) {
    DiskCalls& calls = diskCalls();
    const std::filesystem::path folder = target.parent_path();
    removeStaleTemporaryFiles(folder.empty() ? std::filesystem::path(".") : folder);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const std::string name = target.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temp = folder / temporaryName(name, ::getpid(), ++tempCounter);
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

std::string temporaryName(std::string_view target, long process, int count) {
    // It starts with "." so that no listing or lookup sees it.
    return "." + std::string(target) + std::string(TemporaryMark) + temporaryHost() + "." + std::to_string(process) +
           "." + std::to_string(count);
}

long temporaryOwner(const std::string& entry) {
    // ".NAME.gestiva-tmp.HOST.<pid>.<n>", NAME not empty, HOST this
    // machine's.
    std::string_view view(entry);
    if (view.size() < 2 || view[0] != '.') return 0;
    const std::size_t lastDot = view.rfind('.');
    if (!writtenNumber(view.substr(lastDot + 1))) return 0;
    view = view.substr(0, lastDot);
    const std::size_t pidDot = view.rfind('.');
    if (pidDot == std::string_view::npos) return 0;
    const std::string pid(view.substr(pidDot + 1));
    if (!writtenNumber(pid)) return 0;
    view = view.substr(0, pidDot);
    const std::string mark = std::string(TemporaryMark) + temporaryHost();
    if (!view.ends_with(mark) || view.size() < mark.size() + 2) return 0;
    return std::stol(pid);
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
