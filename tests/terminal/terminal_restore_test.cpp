// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end on a pseudo-terminal: while it runs the terminal
// is in key-by-key mode without echo; Ctrl-C becomes the Break key; and
// when the process is killed by a fatal signal in the middle of a key
// wait, the terminal's modes come back before it dies.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"
#include "tests/support/pty_child.h"

namespace gestiva {
namespace {

using test_support::PtyChild;

bool keyByKeyModes(int fd) {
    struct termios modes;
    if (tcgetattr(fd, &modes) != 0) return false;
    return (modes.c_lflag & (ICANON | ECHO)) == 0 && (modes.c_lflag & ISIG) != 0;
}

bool lineModes(int fd) {
    struct termios modes;
    if (tcgetattr(fd, &modes) != 0) return false;
    return (modes.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// The front end on the pty: it reports "R" each time it waits for a key
// and "B" once Break came and it gave the terminal back.
void waitForBreak(int report) {
    TerminalFrontEnd frontEnd;
    TextScreen screen;
    screen.color(14, 6);
    screen.print("PRONTO");
    for (;;) {
        (void)!write(report, "R", 1);
        Key key = frontEnd.waitKey(screen);
        if (key.code == KeyCode::Break) {
            frontEnd.shutdown();
            (void)!write(report, "B", 1);
            return;
        }
    }
}

TEST(TerminalRestore, CtrlCIsTheBreakKeyAndShutdownGivesTheTerminalBack) {
    PtyChild child(waitForBreak);
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    EXPECT_TRUE(keyByKeyModes(child.slave()));
    child.type("\x03");  // the terminal turns it into SIGINT
    EXPECT_EQ(child.nextReport(), 'B');
    int status = child.finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(lineModes(child.slave()));
    EXPECT_NE(child.output().find("PRONTO"), std::string::npos);
}

TEST(TerminalRestore, FatalSignalsGiveTheTerminalBackAndStillEndTheProcess) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
        PtyChild child(waitForBreak);
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.nextReport(), 'R') << strsignal(sig);
        ASSERT_TRUE(keyByKeyModes(child.slave())) << strsignal(sig);
        kill(child.pid(), sig);
        int status = child.finish();
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(sig) << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(lineModes(child.slave())) << strsignal(sig);
        // The normal screen is back: the alternate screen was left.
        EXPECT_NE(child.output().rfind("\x1b[?1049l"), std::string::npos) << strsignal(sig);
    }
}

}  // namespace
}  // namespace gestiva
