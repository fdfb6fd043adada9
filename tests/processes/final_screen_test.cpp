// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output that is not a terminal holds the program's result: a
// final screen that cannot be written there is a failure, told on
// standard error.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/suite_files.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

struct Ended {
    int exitCode = -1;
    std::string errors;
};

// REGMESE with the keys piped in and standard output sent to `output`.
Ended ledgerWritingTo(const char* output, const fs::path& folder) {
    const fs::path errors = folder / "errors";
    int keys[2];
    if (::pipe(keys) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(output, O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(99);
        ::close(keys[1]);
        ::dup2(keys[0], 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
        ::execl(REGMESE_PATH, REGMESE_PATH, static_cast<char*>(nullptr));
        ::_exit(98);
    }
    ::close(keys[0]);
    (void)!::write(keys[1], "0", 1);  // leaves at once
    ::close(keys[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ended ended;
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    std::FILE* file = std::fopen(errors.c_str(), "rb");
    char buffer[512];
    while (file && std::fgets(buffer, sizeof buffer, file)) ended.errors += buffer;
    if (file) std::fclose(file);
    return ended;
}

TEST(FinalScreen, FullStandardOutputIsAFailureToldOnStandardError) {
    const fs::path folder = fs::temp_directory_path() / ("gestiva-final-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // With a chart, "0" leaves from the title screen: a normal end (an end
    // from the error screen of a missing chart would be status 1).
    suitefiles::writeHostFile(folder / "GEN.ASC", suitefiles::chartFile());
    const Ended full = ledgerWritingTo("/dev/full", folder);
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.errors.find("uscita standard"), std::string::npos) << full.errors;
    // The same run into a file that takes the screen ends well.
    const Ended fine = ledgerWritingTo("/dev/null", folder);
    EXPECT_EQ(fine.exitCode, 0) << fine.errors;
    EXPECT_EQ(fine.errors, "");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace gestiva
