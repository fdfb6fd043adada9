// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace gestiva::exporter {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + std::strerror(error));
}

// The temporary file being written, for the signal handler: set before the
// file is made, cleared once it is renamed or removed.
char temporaryPath[4096];
volatile std::sig_atomic_t temporaryHeld = 0;

extern "C" void onEndingSignal(int number) {
    if (temporaryHeld) ::unlink(temporaryPath);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

void replaceFile(const std::string& path, std::string_view text) {
    const std::filesystem::path target(path);
    const std::filesystem::path temp =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".1");
    if (temp.native().size() >= sizeof temporaryPath) fail(path, ENAMETOOLONG);
    std::strcpy(temporaryPath, temp.c_str());
    temporaryHeld = 1;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        temporaryHeld = 0;
        fail(path, error);
    }
    std::size_t done = 0;
    int error = 0;
    while (done < text.size() && error == 0) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    temporaryHeld = 0;
    if (error != 0) fail(path, error);
}

void removeTemporaryFileOnSignals() {
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF})
        std::signal(number, onEndingSignal);
}

}  // namespace gestiva::exporter
