// SPDX-License-Identifier: GPL-3.0-or-later
// Times commands as whole processes, interleaved: round after round, each
// command once in every round, so that a busy spell of the machine falls on
// all of them alike. Prints, for each command, the median wall time in
// milliseconds and the largest peak resident memory in KiB (from wait4).
//
// Usage: time_runs ROUNDS LABEL COMMAND [LABEL COMMAND ...]
// A COMMAND is split at blanks into a program and its arguments (no
// quoting); leading NAME=VALUE words are set in its environment, a word
// "<FILE" is its standard input. Standard output and error go to
// /dev/null. Runs in the current folder. Output, one line per command:
//   LABEL MEDIAN_MS PEAK_KIB
// A command that fails is reported on stderr and ends the timing (exit 1).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string input;
    std::vector<double> ms;
    long peakKiB = 0;
};

Command parse(const std::string& label, const std::string& text) {
    Command c;
    c.label = label;
    std::istringstream words(text);
    std::string w;
    for (char** e = environ; *e; ++e) c.env.emplace_back(*e);
    while (words >> w) {
        if (c.args.empty() && w.find('=') != std::string::npos && w.front() != '/') {
            c.env.push_back(w);
        } else if (w.front() == '<') {
            c.input = w.substr(1);
        } else {
            c.args.push_back(w);
        }
    }
    return c;
}

bool runOnce(Command& c) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, c.input.empty() ? "/dev/null" : c.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (auto& a : c.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : c.env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "time_runs: cannot start %s\n", argv[0]);
        return false;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) < 0) return false;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "time_runs: %s failed\n", c.label.c_str());
        return false;
    }
    c.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    c.peakKiB = std::max(c.peakKiB, usage.ru_maxrss);
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: time_runs ROUNDS LABEL COMMAND [LABEL COMMAND ...]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Command> commands;
    for (int i = 2; i + 1 < argc; i += 2) commands.push_back(parse(argv[i], argv[i + 1]));
    for (auto& c : commands)  // one untimed run each: caches warm
        if (!runOnce(c)) return 1;
    for (auto& c : commands) c.ms.clear();
    for (int r = 0; r < rounds; ++r)
        for (auto& c : commands)
            if (!runOnce(c)) return 1;
    for (const auto& c : commands) std::printf("%s %.2f %ld\n", c.label.c_str(), median(c.ms), c.peakKiB);
    return 0;
}
