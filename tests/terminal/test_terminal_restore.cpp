// The terminal front end on a pseudo-terminal: while it runs the terminal
// is in key-by-key mode without echo; Ctrl-C becomes the Break key; and
// when the process is killed by a fatal signal in the middle of a key
// wait, the terminal's modes come back before it dies.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"

namespace gestiva {
namespace {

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

// A child process running the front end on the slave side of a pty. It
// tells the parent through a pipe when it waits for a key ("R") and what
// key it got ("B" for Break).
class PtyChild {
public:
    PtyChild() {
        struct winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        int report[2];
        if (pipe(report) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            childMain(report[1]);
        }
        close(report[1]);
        report_ = report[0];
    }
    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
        close(report_);
    }

    bool started() const { return pid_ > 0; }
    int slave() const { return slave_; }
    pid_t pid() const { return pid_; }
    void type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

    // Waits for the child's next report, reading what it draws meanwhile.
    char nextReport() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            struct pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, 100) <= 0) continue;
            if (fds[1].revents & POLLIN) drain();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                char c = 0;
                return read(report_, &c, 1) == 1 ? c : '\0';
            }
        }
        return '\0';
    }

    // Waits for the child to end; its wait status.
    int finish() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            drain();
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                drain();
                return status;
            }
            usleep(10000);
        }
        return -1;
    }

    const std::string& output() const { return output_; }

private:
    [[noreturn]] void childMain(int report) {
        struct rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        close(master_);
        setenv("TERM", "xterm-256color", 1);
        try {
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
                    _exit(0);
                }
            }
        } catch (...) {
            _exit(97);
        }
    }

    void drain() {
        char buffer[4096];
        for (;;) {
            struct pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 0) <= 0) return;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int master_ = -1, slave_ = -1, report_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string output_;
};

TEST(TerminalRestore, CtrlCIsTheBreakKeyAndShutdownGivesTheTerminalBack) {
    PtyChild child;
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
        PtyChild child;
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
