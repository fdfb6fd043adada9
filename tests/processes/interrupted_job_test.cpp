// SPDX-License-Identifier: GPL-3.0-or-later
// A print job to a command interrupted by a signal that ends the program:
// the command's process group is ended before its input closes, so the
// command never finishes with half a report. And files being written when
// a program is killed outright are removed at the next start in that
// folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/printer.h"
#include "platform/terminal/terminal_signals.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

TEST(InterruptedJob, SignalEndsTheCommandBeforeItCanPrint) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        std::string pattern = (fs::temp_directory_path() / "gestiva-signal-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path root = pattern;
        // The "printer": takes the job, and prints it (makes "printed")
        // only once its input is closed.
        const std::string command = "|cat > '" + (root / "job").string() + "' && mv '" + (root / "job").string() +
                                    "' '" + (root / "printed").string() + "'";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t program = ::fork();
        if (program == 0) {
            terminal_signals::armProcess();
            Printer printer(makePrinterSink(command));
            for (int line = 0; line < 50; ++line) printer.sendLine("riga del rapporto " + std::to_string(line));
            (void)!::write(ready[1], "r", 1);
            for (;;) ::pause();  // the report goes on: the signal comes in its middle
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(::kill(program, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        // A command left running would see its input closed now and print.
        for (int wait = 0; wait < 30 && !fs::exists(root / "printed"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(fs::exists(root / "printed")) << "the command printed the half report";
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace gestiva
