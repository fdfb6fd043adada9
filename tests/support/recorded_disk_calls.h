// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test double of the disk's system calls: every call of a save is passed
// on to the host and recorded in order, and a chosen call can be made to
// fail with an errno instead. saveOrderProblem() reads the record as a
// save must look: the temporary file written whole and synced (and closed)
// before the rename, the folder synced after it.

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/disk_calls.h"

namespace gestiva::test_support {

class RecordedDiskCalls : public DiskCalls {
public:
    enum class Kind { Open, Write, Fsync, Close, Rename, RenameNoReplace, SyncFolder, Unlink };
    struct Call {
        Kind kind;
        std::filesystem::path path;  // the file (the new name, for a rename)
        std::filesystem::path from;  // a rename's old name
        bool failed = false;
    };

    // Makes the call numbered `nth` (1 = the first recorded) fail with
    // `error`; 0 makes none fail.
    void failCall(int nth, int error = EIO) {
        failAt_ = nth;
        error_ = error;
    }
    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(), fds_.clear(); }

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        if (fails({Kind::Open, path, {}})) return -1;
        const int fd = DiskCalls::open(path, flags, mode);
        if (fd >= 0) fds_[fd] = path;
        return fd;
    }
    ssize_t write(int fd, const char* bytes, std::size_t size) override {
        if (fails({Kind::Write, fds_[fd], {}})) return -1;
        return DiskCalls::write(fd, bytes, size);
    }
    int fsync(int fd) override { return fails({Kind::Fsync, fds_[fd], {}}) ? -1 : DiskCalls::fsync(fd); }
    int close(int fd) override {
        const std::filesystem::path path = fds_[fd];
        fds_.erase(fd);
        // A failed close still closes the file, as the host's does.
        const bool failed = fails({Kind::Close, path, {}});
        const int result = DiskCalls::close(fd);
        return failed ? -1 : result;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return fails({Kind::Rename, to, from}) ? -1 : DiskCalls::rename(from, to);
    }
    int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return fails({Kind::RenameNoReplace, to, from}) ? -1 : DiskCalls::renameNoReplace(from, to);
    }
    int syncFolder(const std::filesystem::path& folder) override {
        return fails({Kind::SyncFolder, folder, {}}) ? -1 : DiskCalls::syncFolder(folder);
    }
    int unlink(const std::filesystem::path& path) override {
        return fails({Kind::Unlink, path, {}}) ? -1 : DiskCalls::unlink(path);
    }

private:
    bool fails(Call call) {
        call.failed = static_cast<int>(calls_.size()) + 1 == failAt_;
        calls_.push_back(call);
        if (call.failed) errno = error_;
        return call.failed;
    }

    std::vector<Call> calls_;
    std::map<int, std::filesystem::path> fds_;
    int failAt_ = 0;
    int error_ = EIO;
};

inline const char* kindName(RecordedDiskCalls::Kind kind) {
    using K = RecordedDiskCalls::Kind;
    switch (kind) {
        case K::Open: return "open";
        case K::Write: return "write";
        case K::Fsync: return "fsync";
        case K::Close: return "close";
        case K::Rename: return "rename";
        case K::RenameNoReplace: return "rename-no-replace";
        case K::SyncFolder: return "sync-folder";
        case K::Unlink: return "unlink";
    }
    return "?";
}

// The calls one a line, for failure messages.
inline std::string callList(const std::vector<RecordedDiskCalls::Call>& calls) {
    std::string text;
    for (const auto& c : calls)
        text += std::string(kindName(c.kind)) + " " + (c.from.empty() ? "" : c.from.string() + " -> ") +
                c.path.string() + (c.failed ? " (failed)" : "") + "\n";
    return text;
}

// What is wrong with the order of the saves in `calls`, or "" when every
// file put in place by a rename was opened, written, synced and closed
// before it, nothing written after its sync, and its folder synced after
// the rename. `renames` tells how many files were put in place.
inline std::string saveOrderProblem(const std::vector<RecordedDiskCalls::Call>& calls, int* renames = nullptr) {
    using K = RecordedDiskCalls::Kind;
    int placed = 0;
    for (std::size_t r = 0; r < calls.size(); ++r) {
        const auto& rename = calls[r];
        if ((rename.kind != K::Rename && rename.kind != K::RenameNoReplace) || rename.failed) continue;
        ++placed;
        const std::string what = "putting " + rename.from.string() + " in place: ";
        bool opened = false, synced = false, closed = false;
        for (std::size_t i = 0; i < r; ++i) {
            const auto& c = calls[i];
            if (c.path != rename.from || c.failed) continue;
            if (c.kind == K::Open) opened = true, synced = false, closed = false;
            if (c.kind == K::Write && (synced || closed)) return what + "written after its sync";
            if (c.kind == K::Fsync && !closed) synced = true;
            if (c.kind == K::Close) {
                if (!synced) return what + "closed before it was synced";
                closed = true;
            }
        }
        if (!opened) return what + "never opened";
        if (!synced) return what + "not synced before the rename";
        if (!closed) return what + "not closed before the rename";
        bool folderSynced = false;
        const std::filesystem::path folder =
            rename.path.has_parent_path() ? rename.path.parent_path() : std::filesystem::path(".");
        for (std::size_t i = r + 1; i < calls.size() && !folderSynced; ++i)
            folderSynced = calls[i].kind == K::SyncFolder && !calls[i].failed && calls[i].path == folder;
        if (!folderSynced) return what + "its folder not synced after the rename";
    }
    if (renames) *renames = placed;
    return "";
}

// What is wrong with a clean run's saves: saveOrderProblem, or a count of
// files put in place other than `renames`; "" when nothing is. The calls
// follow the problem, for the failure message.
inline std::string cleanSavesProblem(const std::vector<RecordedDiskCalls::Call>& calls, int renames) {
    int placed = 0;
    std::string problem = saveOrderProblem(calls, &placed);
    if (problem.empty() && placed != renames)
        problem = std::to_string(placed) + " files put in place, not " + std::to_string(renames);
    return problem.empty() ? problem : problem + "\n" + callList(calls);
}

// The numbers (1 = the first) of the calls of a clean save whose failure
// must stop it: all but the folder syncs, which come once the file is in
// place, and the unlinks, of a temporary file already given up.
inline std::vector<int> stoppingCalls(const std::vector<RecordedDiskCalls::Call>& calls) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind != RecordedDiskCalls::Kind::SyncFolder && calls[i].kind != RecordedDiskCalls::Kind::Unlink)
            numbers.push_back(static_cast<int>(i) + 1);
    return numbers;
}

}  // namespace gestiva::test_support
