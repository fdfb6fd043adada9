// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written beside its final name and put in place only when it is
// whole: the way every save of the suite writes (through the DiskCalls in
// use). The temporary file is ".NAME.gestiva-tmp.HOST.<pid>.<n>" in the
// target's folder (the suite's mark, this machine's name, the writing
// process and a count), opened with O_EXCL|O_NOFOLLOW, so that no file or link already there is
// ever written through; it is known to the signal cleanup while it lives.
// A replaced file keeps the old one's permission bits; a new one gets 0666
// less the umask, as any program's new file.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace gestiva {

class FileBeside {
public:
    FileBeside() = default;
    // Removes the temporary file unless it was put in place.
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Each returns 0, or the host's errno; after a failure the temporary
    // file is gone and the writer takes nothing more.
    // Makes the temporary file beside `target`.
    int create(const std::filesystem::path& target);
    int write(std::string_view bytes);
    // Writes out what is held, syncs the file to the disk and closes it.
    int finish();
    // Renames the finished file over `target` and syncs the folder.
    int replace(const std::filesystem::path& target);
    // Renames it to `name` only when no file has that name (EEXIST when one
    // has: the temporary file then stays, for another name), and syncs the
    // folder.
    int claim(const std::filesystem::path& name);
    // Removes the temporary file now.
    void discard();

    const std::filesystem::path& temporary() const { return temp_; }
    // The file as finish() left it (device, inode, size, times).
    const struct stat& written() const { return written_; }

private:
    int flush();
    int failed(int host);
    int placed(const std::filesystem::path& folder);

    std::filesystem::path temp_;
    int fd_ = -1;
    int slot_ = -1;  // where a signal handler finds the temporary file (-1: nowhere)
    bool inPlace_ = false;
    struct stat written_ {};
    std::string held_;  // bytes not yet written to the file
};

// Writes `bytes` beside `target` and renames the file over it once whole:
// 0, or the host's errno with the old file left as it was.
int replaceWhole(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files of the savers open now; async-signal-safe,
// for the handlers of signals that end the process.
void removeTemporaryFilesNow() noexcept;
// Removes the temporary files in `folder` whose writing process is gone
// (a program killed while it saved): regular files named exactly as this
// machine's temporaries, of a process that no longer runs. Nothing else is
// touched: not the user's own hidden files, whatever their name, nor the
// temporaries of another machine sharing the folder. Every new writer does
// this for its folder, and a Disk for its current directory when it is
// made.
void removeStaleTemporaryFiles(const std::filesystem::path& folder);
// The name of the temporary file of `target` (a file name) that process
// `process` writes as its `count`th.
std::string temporaryName(std::string_view target, long process, int count);
// The process whose temporary file `entry` (a name in a folder) is, or 0
// when it is no temporary name of this machine.
long temporaryOwner(const std::string& entry);

}  // namespace gestiva
