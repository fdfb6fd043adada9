// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gestiva::importer {

namespace {

// Nothing means a regular file, and so leave to read; any other kind comes back as the words the
// user sees. The mode comes from stat or fstat, which follow links, so a link to a regular file
// passes as that file.
std::optional<std::string> kindText(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return "e' una cartella, non un file";
    if (S_ISFIFO(mode)) return "e' una FIFO (pipe con nome), non un file: non si legge";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "e' un dispositivo, non un file";
    if (S_ISSOCK(mode)) return "e' un socket, non un file";
    return "non e' un file";
}

// ENOTDIR joins ENOENT because a path that goes through a plain file as if it were a folder leads
// to nothing either.
std::string openFailure(int host) {
    switch (host) {
        case ENOENT:
        case ENOTDIR: return "file non trovato";
        case EACCES:
        case EPERM: return "accesso negato";
        default: return std::string("il file non si apre: ") + std::strerror(host);
    }
}

}  // namespace

std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    // Any failure of stat gives nothing here, denied access included; outsideFileBytes names the
    // reason when it tries the same path.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return kindText(info.st_mode);
}

std::string outsideFileBytes(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw OutsideFileFailure{openFailure(errno)};
    if (const auto kind = kindText(info.st_mode)) throw OutsideFileFailure{*kind};
    // Without waiting, and looked at again once open: what was a file may
    // have been replaced by a FIFO meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw OutsideFileFailure{openFailure(errno)};
    std::string bytes;
    std::string failure;
    // From here to close a failure is kept in words and not thrown, so that the descriptor is
    // closed first.
    if (::fstat(fd, &info) != 0) {
        failure = "errore di lettura";
    } else if (const auto kind = kindText(info.st_mode)) {
        failure = *kind;
    } else {
        // Into storage of the file's size; what it gained meanwhile after it.
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        char more[65536];
        for (;;) {
            // With a size of 100 and 30 bytes added meanwhile, 100 are read in place, 30 go
            // through `more`, and a read of 0 ends the loop. A size of 0 starts with `more` at
            // once.
            const bool within = got < bytes.size();
            const ssize_t n =
                within ? ::read(fd, bytes.data() + got, bytes.size() - got) : ::read(fd, more, sizeof more);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failure = std::string("errore di lettura: ") + std::strerror(errno);
            if (n <= 0) break;
            if (!within) {
                bytes.resize(got);
                bytes.append(more, static_cast<std::size_t>(n));
            }
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank gave fewer bytes than its size; this cuts the zeros that resize had
        // put in their place.
        bytes.resize(got);
    }
    ::close(fd);
    if (!failure.empty()) throw OutsideFileFailure{failure};
    return bytes;
}

}  // namespace gestiva::importer
