// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A built program of the suite run as a process of its own in a folder,
// its keys piped in as a terminal sends them, its final screen collected.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gestiva::test_support {

struct ProcessOutcome {
    int exitCode = -1;  // 1000 + the signal when one ended it
    std::string screen;
    std::string errors;  // what it wrote on standard error
};

inline ProcessOutcome runProgram(const char* program, const std::filesystem::path& folder, const std::string& keys,
                                 const std::vector<std::string>& env = {}) {
    const std::filesystem::path out = folder.parent_path() / ("screen-" + std::to_string(::getpid()));
    const std::filesystem::path errors = folder.parent_path() / ("errors-" + std::to_string(::getpid()));
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || ::chdir(folder.c_str()) != 0) ::_exit(99);
        ::close(pipeFds[1]);
        ::dup2(pipeFds[0], 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        ::setenv("XDG_STATE_HOME", (folder.parent_path() / "state").c_str(), 1);
        // How long a printer is waited for comes from the test alone.
        ::unsetenv("GESTIVA_PRINTER_TIMEOUT");
        for (const std::string& setting : env) ::putenv(const_cast<char*>(setting.c_str()));
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(98);
    }
    ::close(pipeFds[0]);
    // A program that ends at its start (a wrong setting) may be gone before
    // its keys are written: the write then fails, and ends nothing.
    const auto oldPipeAction = ::signal(SIGPIPE, SIG_IGN);
    (void)!::write(pipeFds[1], keys.data(), keys.size());
    ::close(pipeFds[1]);
    ::signal(SIGPIPE, oldPipeAction);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProcessOutcome o;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    std::ifstream in(out, std::ios::binary);
    o.screen.assign(std::istreambuf_iterator<char>(in), {});
    std::ifstream err(errors, std::ios::binary);
    o.errors.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(out);
    std::filesystem::remove(errors);
    return o;
}

}  // namespace gestiva::test_support
