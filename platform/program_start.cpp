// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/run_error.h"

// Finds a suite program in one folder and runs it as a child process, waiting until it ends.
// executableName reduces a given name to one from a fixed list, or to nothing; locate joins it to
// the folder and tests the file; run takes the path locate gave, and an empty one raises error 53
// there. The keyboard signals are ignored from before the spawn until the child has ended or
// failed to start.
extern "C" char** environ;

namespace gestiva {

namespace {
// The programs of the suite, by their executable names.
constexpr std::array<std::string_view, 6> SuitePrograms{"regmese", "contigen", "banca", "sintesi", "avvio", "trovaop"};
}  // namespace

std::string executableName(std::string_view exeName) {
    std::string name;
    for (char c : exeName) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // "REGMESE.EXE" is "regmese.exe" by now, 11 characters, and is cut to 7; a bare ".exe" is left
    // whole and matches no program.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    for (std::string_view program : SuitePrograms)
        if (name == program) return name;
    return {};
}

std::filesystem::path ExecProgramStarter::locate(std::string_view exeName) const {
    const std::string name = executableName(exeName);
    if (name.empty()) return {};
    const std::filesystem::path path = dir_ / name;
    std::error_code ec;
    // A folder can pass the X_OK test too, so the file type is checked as well; with the error
    // code a missing file gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec) || ::access(path.c_str(), X_OK) != 0) return {};
    return path;
}

int ExecProgramStarter::run(const std::filesystem::path& program, const std::string& handover) {
    if (program.empty()) raise(err::FileNotFound, "no program to start");
    // The child's environment: this one's, with the key texts and the mark
    // of a start from the launcher.
    const std::string handoverEntry = std::string(HandoverVariable) + "=" + handover;
    const std::string launcherEntry = std::string(FromLauncherVariable) + "=1";
    std::vector<char*> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The '=' must follow at once, so a variable whose longer name merely begins the same way
        // is kept.
        const auto named = [&](const char* name) {
            const std::size_t length = std::strlen(name);
            return text.size() > length && text.compare(0, length, name) == 0 && text[length] == '=';
        };
        // Inherited copies are dropped, or the child would get the same name twice and might read
        // the old value.
        if (!named(HandoverVariable) && !named(FromLauncherVariable)) environment.push_back(*entry);
    }
    // These are pointers into the two strings above, which must live unchanged until the spawn.
    environment.push_back(const_cast<char*>(handoverEntry.c_str()));
    environment.push_back(const_cast<char*>(launcherEntry.c_str()));
    environment.push_back(nullptr);

    // As a shell does for the command it runs: Ctrl-C and Ctrl-\ reach
    // the child, which handles them, and not this program, which waits.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInterrupt {
    }, oldQuit{};
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    const auto restoreSignals = [&] {
        sigaction(SIGINT, &oldInterrupt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
    };

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals stay ignored across an exec, so without this reset the child would start
    // deaf to Ctrl-C.
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // Text still buffered here must reach the terminal before the child writes to it.
    std::fflush(nullptr);
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    // The error number is the return value, not errno.
    const int failed = ::posix_spawn(&child, path.c_str(), nullptr, &attributes, argv, environment.data());
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        restoreSignals();
        raise(err::FileNotFound, path + ": " + std::strerror(failed));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    restoreSignals();
    // A child ended by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace gestiva
