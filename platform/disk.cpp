// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/run_error.h"

namespace gestiva {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

// Letters, digits and the punctuation a short name may hold. Blanks,
// separators, wildcards, control characters and bytes above 127 are out.
bool isNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view Punctuation = "!#$%&'()-@^_`{}~";
    return Punctuation.find(c) != std::string_view::npos;
}

// Index into the per-drive flags: 0 the current directory, 1..6 A: to F:.
int driveIndex(char drive) {
    if (drive == 0) return 0;
    const char d = upper(drive);
    if (d < 'A' || d > 'F') raise(err::DeviceUnavailable, std::string(1, drive) + ":");
    return d - 'A' + 1;
}

// The failure number of a host error that means the same whether a file
// is read or written.
int accessFailure(int host) {
    switch (host) {
        case EACCES:
        case EPERM:
        case EISDIR: return err::AccessDenied;
        case EIO: return err::DeviceIo;
        default: return err::SystemFailure;
    }
}

// The failure number of a host error while writing or creating a file.
int writeFailure(int host) {
    switch (host) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
        case EFBIG: return err::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            // A folder that may not be written to is the host's form of a
            // write-protected diskette (what BASIC reports as "Permission
            // denied", 70), so the programs give their message for it.
            return err::WriteProtected;
        case ENOENT:
        case ENOTDIR: return err::PathNotFound;
        default: return accessFailure(host);
    }
}

// The failure number of a host error while reading a file.
int readFailure(int host) { return host == ENOENT ? err::FileNotFound : accessFailure(host); }

// Where a name is kept in `folder`: the stored entry when there is one,
// else the name in capitals, as the system writes a new name.
std::filesystem::path keptPath(const std::filesystem::path& folder, const std::string& name,
                               const std::optional<std::string>& stored) {
    return folder / (stored ? *stored : upperText(name));
}

// Why the file at `target` may not be replaced: 70 when it is on a
// read-only file system (a write-protected diskette, as for a new file
// there); 75 when its mode forbids writing (no write permission for
// anybody, the host's read-only mark, which binds every user of the
// suite), or this user may not write it. 0 when it may be replaced, or is
// not there.
int refusedReplace(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return 0;
    const bool writable = ::access(target.c_str(), W_OK) == 0;
    if (!writable && errno == EROFS) return err::WriteProtected;
    if ((info.st_mode & 0222) == 0 || !writable) return err::AccessDenied;
    return 0;
}

}  // namespace

bool isValidShortName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8) return false;
    if (dot != std::string_view::npos) {
        const std::string_view ext = name.substr(dot + 1);
        if (ext.empty() || ext.size() > 3) return false;
        if (!std::all_of(ext.begin(), ext.end(), isNameChar)) return false;
    }
    return std::all_of(base.begin(), base.end(), isNameChar);
}

namespace {
bool globMatch(std::string_view name, std::string_view pattern) {
    // Iterative match with backtracking to the last "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    if (globMatch(name, pattern)) return true;
    // A name without extension also stands as "NAME.", so "*.*" takes every
    // name and "*." the names without extension.
    return name.find('.') == std::string_view::npos && globMatch(std::string(name) + ".", pattern);
}

// --- FileWriter -------------------------------------------------------------

FileWriter::FileWriter(Disk& disk, std::filesystem::path target) : disk_(disk), target_(std::move(target)) {}

FileWriter::~FileWriter() = default;

void FileWriter::write(std::string_view bytes) {
    if (committed_ || finished_) raise(err::SystemFailure, "write after the file was closed");
    if (failure_ != 0) raise(failure_, target_.string());
    disk_.beforeWrite();
    if (bytes.empty()) return;
    if (const int host = file_.write(bytes)) {
        // What reached the file is unknown now: the writer refuses to go on.
        failure_ = writeFailure(host);
        raise(failure_, target_.string());
    }
}

void FileWriter::finish() {
    if (committed_ || finished_) return;
    if (failure_ != 0) raise(failure_, target_.string());
    if (const int host = file_.finish()) {
        failure_ = writeFailure(host);
        raise(failure_, target_.string());
    }
    finished_ = true;
}

void FileWriter::commit() {
    if (committed_) return;
    finish();
    // The old file may have been made read-only while this one was written.
    if (const int refused = refusedReplace(target_)) {
        file_.discard();
        failure_ = refused;
        raise(failure_, target_.string());
    }
    if (const int host = file_.replace(target_)) {
        failure_ = writeFailure(host);
        raise(failure_, target_.string());
    }
    committed_ = true;
}

// --- Disk -------------------------------------------------------------------

Disk::Disk(DiskConfig config) : config_(std::move(config)) {
    // Temporary files a killed program of the suite left in the current
    // directory go now; a drive's go when a file is next written there.
    if (!config_.currentDir.empty()) removeStaleTemporaryFiles(config_.currentDir);
}

std::filesystem::path Disk::folderOf(char drive) {
    const int index = driveIndex(drive);
    std::filesystem::path folder;
    if (index == 0) {
        folder = config_.currentDir;
    } else {
        const auto& mapped = config_.drives[static_cast<std::size_t>(index - 1)];
        if (!mapped) raise(err::DeviceUnavailable, std::string(1, upper(drive)) + ":");
        folder = *mapped;
    }
    std::error_code ec;
    if (notReady_[static_cast<std::size_t>(index)] || !std::filesystem::is_directory(folder, ec))
        raise(err::DriveNotReady, folder.string());
    return folder;
}

Disk::Resolved Disk::resolve(std::string_view name) {
    char drive = 0;
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) {
        const char letter = colon == 1 ? upper(name[0]) : '\0';
        if (letter < 'A' || letter > 'F') raise(err::DeviceUnavailable, std::string(name.substr(0, colon + 1)));
        drive = letter;
        name.remove_prefix(colon + 1);
    }
    // The drive is checked before the name, as the system does.
    if (drive != 0 && !config_.drives[static_cast<std::size_t>(drive - 'A')])
        raise(err::DeviceUnavailable, std::string(1, drive) + ":");
    if (!isValidShortName(name)) raise(err::BadFileName, std::string(name));
    return Resolved{folderOf(drive), std::string(name), drive};
}

void Disk::checkWrite(char drive) {
    if (writeProtected_[static_cast<std::size_t>(driveIndex(drive))])
        raise(err::WriteProtected, drive ? std::string(1, drive) + ":" : std::string());
}

void Disk::beforeWrite() {
    if (writesUntilFailure_ <= 0) return;
    if (--writesUntilFailure_ == 0) raise(failureNumber_, "injected write failure");
}

std::optional<std::filesystem::path> Disk::storedFile(const Resolved& r) {
    const auto stored = listings_.find(r.folder, r.name);
    if (!stored) return std::nullopt;
    return r.folder / *stored;
}

std::filesystem::path Disk::hostPath(std::string_view name) {
    const Resolved r = resolve(name);
    return keptPath(r.folder, r.name, listings_.find(r.folder, r.name));
}

namespace {
FileIdentity identityOf(const std::filesystem::path& path, const struct stat& info) {
    return FileIdentity{path, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
}  // namespace

FileIdentity FileWriter::identity() const { return identityOf(target_, file_.written()); }

std::optional<FileIdentity> Disk::identity(std::string_view name) {
    try {
        const auto path = storedFile(resolve(name));
        struct stat info {};
        if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return identityOf(*path, info);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

bool Disk::changedSince(std::string_view name, const std::optional<FileIdentity>& known) {
    if (!known) return false;
    const std::optional<FileIdentity> now = identity(name);
    return now && now->path == known->path && *now != *known;
}

namespace {
// Opened without waiting (a FIFO would wait for a writer), then taken only
// when it is a regular file: a folder, a FIFO or a device (/dev/zero, a
// terminal) holds no data of the suite.
int openRegularFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) raise(readFailure(errno), path.string());
    struct stat kind {};
    if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        ::close(fd);
        raise(err::AccessDenied, path.string());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
}  // namespace

std::string Disk::readFile(std::string_view name) {
    FileIdentity identity;
    return readFile(name, identity);
}

std::string Disk::readFile(std::string_view name, FileIdentity& identity) {
    const std::unique_ptr<FileReader> reader = openFile(name);
    // The whole file in one read into storage of its size; whatever the
    // file gained meanwhile is read after it.
    std::string bytes;
    struct stat info {};
    if (::fstat(reader->fd_, &info) == 0) identity = identityOf(reader->path_, info);
    if (info.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        bytes.resize(reader->read(bytes.data(), bytes.size()));
    }
    char buffer[8192];
    while (const std::size_t got = reader->read(buffer, sizeof buffer)) bytes.append(buffer, got);
    return bytes;
}

std::unique_ptr<FileReader> Disk::openFile(std::string_view name) {
    std::unique_ptr<FileReader> reader = openFileIfPresent(name);
    if (!reader) raise(err::FileNotFound, std::string(name));
    return reader;
}

std::unique_ptr<FileReader> Disk::openFileIfPresent(std::string_view name) {
    std::optional<std::filesystem::path> path = storedFile(resolve(name));
    if (!path) return nullptr;
    const int fd = openRegularFile(*path);
    return std::unique_ptr<FileReader>(new FileReader(fd, *std::move(path)));
}

FileReader::~FileReader() { ::close(fd_); }

std::size_t FileReader::read(char* into, std::size_t most) {
    std::size_t got = 0;
    while (got < most) {
        const ssize_t n = ::read(fd_, into + got, most - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            raise(readFailure(errno), path_.string());
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void FileReader::rewind() { seek(0); }

void FileReader::seek(std::uint64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) raise(readFailure(errno), path_.string());
}

bool Disk::exists(std::string_view name) {
    const auto path = storedFile(resolve(name));
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::unique_ptr<FileWriter> Disk::createFile(std::string_view name) {
    const Resolved r = resolve(name);
    checkWrite(r.drive);
    const auto stored = listings_.find(r.folder, r.name);
    // An existing file keeps the name it has.
    const std::filesystem::path target = keptPath(r.folder, r.name, stored);
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) raise(err::AccessDenied, target.string());
    if (const int refused = stored ? refusedReplace(target) : 0) raise(refused, target.string());
    listings_.forget(r.folder);
    std::unique_ptr<FileWriter> writer(new FileWriter(*this, target));
    if (const int host = writer->file_.create(target)) raise(writeFailure(host), target.string());
    return writer;
}

void Disk::remove(std::string_view name) {
    const Resolved r = resolve(name);
    const auto path = storedFile(r);
    if (!path) raise(err::FileNotFound, std::string(name));
    checkWrite(r.drive);
    std::error_code ec;
    if (std::filesystem::is_directory(*path, ec)) raise(err::AccessDenied, path->string());
    listings_.forget(r.folder);
    if (::unlink(path->c_str()) != 0) raise(writeFailure(errno), path->string());
}

DirListing Disk::list(std::string_view drive, std::string_view pattern) {
    char letter = 0;
    if (!drive.empty()) {
        if (drive.size() > 2 || (drive.size() == 2 && drive[1] != ':'))
            raise(err::DeviceUnavailable, std::string(drive));
        letter = upper(drive[0]);
        driveIndex(letter);
    }
    const std::filesystem::path folder = folderOf(letter);
    DirListing listing;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string entry = it->path().filename().string();
        // Only names the programs can open are listed.
        if (isValidShortName(entry) && matchesPattern(entry, pattern)) listing.names.push_back(std::move(entry));
    }
    if (ec) raise(readFailure(ec.value()), folder.string());
    std::sort(listing.names.begin(), listing.names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = upperText(a), ub = upperText(b);
        return ua != ub ? ua < ub : a < b;
    });
    const auto space = std::filesystem::space(folder, ec);
    listing.freeBytes = ec ? 0 : space.available;
    return listing;
}

void Disk::failWrite(int nth, int number) {
    writesUntilFailure_ = nth;
    failureNumber_ = number;
}

void Disk::setWriteProtected(char drive, bool on) { writeProtected_[static_cast<std::size_t>(driveIndex(drive))] = on; }

void Disk::setNotReady(char drive, bool on) { notReady_[static_cast<std::size_t>(driveIndex(drive))] = on; }

}  // namespace gestiva
