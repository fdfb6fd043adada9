// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls a save makes, behind one seam. Every file the suite
// writes whole (the data files, the exports, the PDF pages, the printer
// state) is opened, written, synced, renamed and removed through the
// DiskCalls in use: the host's, or a test's double that records the order
// of the calls and makes a chosen one fail.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace gestiva {

class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    // Each as the host call of its name: -1 with errno set on failure.
    virtual int open(const std::filesystem::path& path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const char* bytes, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // A rename that fails with EEXIST when `to` is there already, instead
    // of replacing it.
    virtual int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes the entries of `folder` (a rename just done there) durable.
    virtual int syncFolder(const std::filesystem::path& folder);
    virtual int unlink(const std::filesystem::path& path);
};

// The calls every save makes now: the host's unless a test put its own.
DiskCalls& diskCalls();

// Puts `calls` in use for its lifetime (tests; one thread).
class UseDiskCalls {
public:
    explicit UseDiskCalls(DiskCalls& calls);
    ~UseDiskCalls();
    UseDiskCalls(const UseDiskCalls&) = delete;
    UseDiskCalls& operator=(const UseDiskCalls&) = delete;

private:
    DiskCalls* previous_;
};

}  // namespace gestiva
