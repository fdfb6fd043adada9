// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files as the programs see them: 8.3 names in the current directory or on
// a drive A: to F:, each drive a folder of the host. Every failure is a
// RunError with the suite's failure number.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_beside.h"
#include "platform/folder_listing.h"

namespace gestiva {

struct DiskConfig {
    std::filesystem::path currentDir;                              // the current directory (no drive prefix)
    std::array<std::optional<std::filesystem::path>, 6> drives{};  // A: .. F:
};

struct DirListing {
    std::vector<std::string> names;  // as stored, sorted
    std::uintmax_t freeBytes = 0;
};

class Disk;

// Which file a name stood for and how it was then: its host path, its
// device and inode, its size and the time it was last written. A program
// remembers this of the file it loaded or last saved, so that its next
// save sees whether another program has replaced or written the file
// meanwhile.
struct FileIdentity {
    std::filesystem::path path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file being read piece by piece, from its start. Each read() fills the
// caller's storage with the next bytes; nothing is held here beyond the
// open file. A host read failure is a RunError (57 input/output error, 75
// access denied, 51 otherwise).
class FileReader {
public:
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Up to `most` bytes into `into`; fewer only at the end of the file,
    // 0 once it is reached.
    std::size_t read(char* into, std::size_t most);
    // Back to the first byte.
    void rewind();
    // On from byte `offset` (0 is the first).
    void seek(std::uint64_t offset);

private:
    friend class Disk;
    FileReader(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
};

// A file being written. The bytes go to a file beside the target; commit()
// puts it in place by renaming it over the old one, so a failure before
// that leaves the old file whole. finish() writes out and syncs the file
// beside without renaming it, so that a save of several files has every
// one whole on the disk before the first takes its place (commit() does it
// when it was not done). A writer dropped without commit() removes its
// partial file.
class FileWriter {
public:
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::string_view bytes);
    void finish();
    void commit();
    bool committed() const { return committed_; }
    // The file put in place, once committed.
    FileIdentity identity() const;
    const std::filesystem::path& target() const { return target_; }

private:
    friend class Disk;
    FileWriter(Disk& disk, std::filesystem::path target);
    Disk& disk_;
    std::filesystem::path target_;
    FileBeside file_;
    bool finished_ = false;
    bool committed_ = false;
    int failure_ = 0;  // a host write failed: the writer takes no more bytes
};

class Disk {
public:
    explicit Disk(DiskConfig config);

    // A name as typed: an optional drive prefix ("A:") and an 8.3 file name.
    // Names are looked up case-insensitively; a new file is stored with its
    // name in capitals, a replaced one keeps its stored name. A name with a
    // path separator, "..", or that is not a valid 8.3 name is failure 64;
    // a drive letter other than a mapped A: to F: 68; a mapped folder that
    // is missing (or a drive set not ready) 71. A name that is a folder, a
    // FIFO or a device (anything but a regular file), or a file the host
    // refuses to open, is 75.
    std::string readFile(std::string_view name);  // 53 when missing
    // The same, telling which file was read.
    std::string readFile(std::string_view name, FileIdentity& identity);
    // True when `known` is the file `name` stands for and that file is no
    // longer as it was: another program replaced it or wrote into it. A
    // file gone meanwhile, or one never known, is not changed.
    bool changedSince(std::string_view name, const std::optional<FileIdentity>& known);
    // The file `name` stands for as it is now; nothing when there is none
    // (or the name cannot be used: the save then says why).
    std::optional<FileIdentity> identity(std::string_view name);
    // The same file opened to be read in pieces; fails as readFile does.
    std::unique_ptr<FileReader> openFile(std::string_view name);
    // The same, with nothing (no failure) when no file of that name is
    // listed: for a reader that expects files to be missing, and finds
    // them out without a raised failure each. A file gone between the
    // listing and the open is still 53.
    std::unique_ptr<FileReader> openFileIfPresent(std::string_view name);
    bool exists(std::string_view name);
    // (readFile, openFile and exists change nothing in the Disk: several threads may
    // call them at once, as long as no other call runs meanwhile.)
    // Replaces on commit. An existing file whose mode forbids writing (or
    // that this user may not write) is not replaced: 75, here or at commit;
    // one on a read-only file system is 70. A replaced file keeps its
    // permission bits; a new one gets 0666 less the umask.
    // A write-protected drive is 70 here; host write
    // failures are 61 (disk full), 70 (read-only file system, or a folder
    // that may not be written to), 75 (a folder in the file's place), 57
    // (input/output error), 76 (folder gone), 51 otherwise.
    std::unique_ptr<FileWriter> createFile(std::string_view name);
    void remove(std::string_view name);  // 53 when missing

    // Names on a drive ("" or "A:" ...) matching a pattern such as "*.CCA"
    // (case-insensitive), with the free space of that drive. Only regular
    // files with valid 8.3 names are listed; none matching is an empty list.
    DirListing list(std::string_view drive, std::string_view pattern);

    // Fault injection for tests: the n-th write from now (1 = the next one)
    // fails with `number` once; a drive (0 for the current directory, or
    // 'A'..'F') made write-protected or not ready.
    void failWrite(int nth, int number);
    void setWriteProtected(char drive, bool on);
    void setNotReady(char drive, bool on);

    // Host path a typed name resolves to (for messages and tests).
    std::filesystem::path hostPath(std::string_view name);

private:
    friend class FileWriter;
    struct Resolved {
        std::filesystem::path folder;
        std::string name;
        char drive;  // 0 = current directory
    };
    Resolved resolve(std::string_view name);
    // The host path of the entry a resolved name stands for in its folder
    // (found case-insensitively); nothing when the folder has none.
    std::optional<std::filesystem::path> storedFile(const Resolved& r);
    std::filesystem::path folderOf(char drive);
    void checkWrite(char drive);
    void beforeWrite();

    DiskConfig config_;
    FolderListings listings_;  // the names in the folders looked in
    int writesUntilFailure_ = 0;
    int failureNumber_ = 0;
    std::array<bool, 7> writeProtected_{};
    std::array<bool, 7> notReady_{};
};

// True for a valid 8.3 name: 1-8 characters, optionally "." and 1-3 more,
// each a letter, a digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~ (no
// blank, path separator, drive colon, wildcard, control character or byte
// above 127).
bool isValidShortName(std::string_view name);

// Case-insensitive match of a name against a pattern with "*" and "?".
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace gestiva
