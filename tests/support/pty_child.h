// SPDX-License-Identifier: GPL-3.0-or-later
// A child process on the slave side of an 80 x 25 pseudo-terminal, for the
// tests of what the terminal front end does to a real terminal. The child
// runs the given body with the pty as its controlling terminal, standard
// input and output, and tells the parent where it is by writing single
// bytes to the report pipe it is handed. The parent types on the master
// side and collects everything the child draws.
#pragma once

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gestiva::test_support {

class PtyChild {
public:
    // The body runs in the child with TERM=xterm-256color; the child ends
    // with 0 when the body returns and with 97 when it throws. No core file
    // is left when a test kills it with a fatal signal.
    explicit PtyChild(const std::function<void(int report)>& body) {
        struct winsize size {};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        int report[2];
        if (pipe(report) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            childMain(body, report[1]);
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
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    bool started() const { return pid_ > 0; }
    int slave() const { return slave_; }
    pid_t pid() const { return pid_; }
    void type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

    // The child's next report byte ('\0' when none comes within 10 s or the
    // pipe closes), reading what it draws meanwhile.
    char nextReport() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            struct pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, 50) <= 0) continue;
            if (fds[1].revents & POLLIN) drain();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                char c = 0;
                if (read(report_, &c, 1) != 1) return '\0';
                drain();
                return c;
            }
        }
        return '\0';
    }

    // Reads what the child draws until `wanted` has appeared (or 10 s).
    bool waitForOutput(const std::string& wanted) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output_.find(wanted) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end) return false;
            struct pollfd fd {
                master_, POLLIN, 0
            };
            if (poll(&fd, 1, 50) > 0) drain();
        }
        return true;
    }

    // Waits for the child to end; its wait status (-1 after 10 s).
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

    // Everything drawn so far; takeOutput also forgets it.
    const std::string& output() const { return output_; }
    std::string takeOutput() { return std::exchange(output_, std::string()); }

private:
    [[noreturn]] void childMain(const std::function<void(int)>& body, int report) {
        struct rlimit noCore {
            0, 0
        };
        setrlimit(RLIMIT_CORE, &noCore);
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        close(master_);
        setenv("TERM", "xterm-256color", 1);
        try {
            body(report);
        } catch (...) {
            _exit(97);
        }
        _exit(0);
    }

    void drain() {
        char buffer[65536];
        for (;;) {
            struct pollfd fd {
                master_, POLLIN, 0
            };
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

}  // namespace gestiva::test_support
