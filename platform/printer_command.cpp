// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/run_error.h"

namespace gestiva {

namespace {

using Clock = std::chrono::steady_clock;

// Enough of the command's last words to explain a failure in the error text; older output is
// thrown away as more comes in.
constexpr std::size_t KeptOutputBytes = 4096;

// The process groups of the commands running now, where a signal handler
// finds them: plain static storage of lock-free atomics.
std::array<std::atomic<pid_t>, 8> runningGroups{};

// A slot holding 0 is free. The exchange takes it in one atomic step, so two threads starting
// commands cannot claim the same one.
void holdGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        // Set afresh for each slot, because a failed exchange overwrites it with the value found
        // there.
        pid_t none = 0;
        if (slot.compare_exchange_strong(none, group)) return;
    }
}

void releaseGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        pid_t held = group;
        if (slot.compare_exchange_strong(held, 0)) return;
    }
}

// SIGPIPE ignored while it lives, so that a command that has gone away
// shows as a failed write (EPIPE) instead of ending the program.
class IgnoreBrokenPipe {
public:
    IgnoreBrokenPipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        active_ = ::sigaction(SIGPIPE, &ignore, &previous_) == 0;
    }
    ~IgnoreBrokenPipe() {
        if (active_) ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
    IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

private:
    struct sigaction previous_ {};
    bool active_ = false;
};

// The wait for poll(), in its int range: 0 once the deadline has passed, at most a minute
// otherwise. With 90 s left it gives 60000, so callers loop and check the deadline themselves.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// Leaves -1 behind, which makes a second close harmless and tells the other methods that this end
// is gone.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// Does no more than load atomics and call kill(), so a signal handler may call it. The negative
// number addresses the whole group, the shell and what it started; nothing is reaped here.
void endPrinterCommandsNow() noexcept {
    for (auto& slot : runningGroups)
        if (const pid_t group = slot.load(); group > 0) ::kill(-group, SIGKILL);
}

PrinterCommand::PrinterCommand(std::string command, std::chrono::milliseconds timeout)
    : command_(std::move(command)), timeout_(timeout) {}

// A command still running gets end of input and the usual time to finish, then is killed. Its exit
// status is dropped, as a destructor has no way to report it.
PrinterCommand::~PrinterCommand() {
    if (!running()) return;
    closeFd(inputFd_);
    int status = 0;
    if (!waitForExit(Clock::now() + timeout_, status)) stop();
    closeFd(outputFd_);
}

void PrinterCommand::start() {
    if (command_.empty()) raise(err::PrinterTimeout, "printer not answering: no command");
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    // Close-on-exec keeps the command from inheriting the write end of its own input, which would
    // hide the end of input from it. The copies made by dup2 do not carry the flag and stay open.
    if (::pipe2(input, O_CLOEXEC) != 0) raise(err::PrinterTimeout, "printer not answering: no pipe");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        raise(err::PrinterTimeout, "printer not answering: no pipe");
    }
    std::fflush(nullptr);  // the command must not inherit our unwritten output
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Its own process group: the keyboard's Ctrl-C and the terminal
        // stay with the program, and a time-out can end the whole command.
        ::setpgid(0, 0);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);
        // A signal mask survives fork and exec, so signals blocked in this program would stay
        // blocked in the command.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    if (pid < 0) {
        ::close(input[1]);
        ::close(output[0]);
        raise(err::PrinterTimeout, "printer not answering: cannot start " + command_);
    }
    ::setpgid(pid, pid);
    // Parent and child both call setpgid, so the group exists by now whichever of them ran first.
    holdGroup(pid);
    pid_ = pid;
    inputFd_ = input[1];
    outputFd_ = output[0];
    ::fcntl(inputFd_, F_SETFL, ::fcntl(inputFd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(outputFd_, F_SETFL, ::fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
    output_.clear();
}

// Takes what is waiting and returns; this relies on the descriptor being non-blocking.
void PrinterCommand::readOutput() {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(outputFd_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<std::size_t>(n));
            // Keeps the tail: 4096 bytes held and 1024 more make 5120, so the first 1024 go.
            if (output_.size() > KeptOutputBytes) output_.erase(0, output_.size() - KeptOutputBytes);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) closeFd(outputFd_);  // the command and its children closed it
        return;
    }
}

// Feeds the input while draining the output, since a command stuck on a full output pipe would
// stop reading. The time-out runs from the last bytes taken, not over the whole job: a slow
// command that keeps reading does not fail.
void PrinterCommand::write(std::string_view bytes) {
    if (!running()) start();
    IgnoreBrokenPipe guard;
    auto deadline = Clock::now() + timeout_;
    while (!bytes.empty()) {
        pollfd fds[2] = {{inputFd_, POLLOUT, 0}, {outputFd_, POLLIN, 0}};
        const int ready = ::poll(fds, outputFd_ >= 0 ? 2 : 1, millisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR) fail("printer not answering: " + command_);
        if (outputFd_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) readOutput();
        if (fds[0].revents & (POLLERR | POLLHUP)) fail("printer not answering: " + command_ + " took no more bytes");
        if (fds[0].revents & POLLOUT) {
            const ssize_t n = ::write(inputFd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                deadline = Clock::now() + timeout_;  // the command is taking bytes
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                fail("printer not answering: " + command_ + " took no more bytes");
        }
        if (Clock::now() >= deadline) fail("printer time-out: " + command_ + " takes no bytes");
    }
}

bool PrinterCommand::waitForExit(Clock::time_point deadline, int& status) {
    for (;;) {
        // Its output first: a command blocked on a full output pipe never ends.
        if (outputFd_ >= 0) {
            pollfd fd{outputFd_, POLLIN, 0};
            // Waits 20 ms at most, so the exit is noticed soon even when a child left behind holds
            // the output open.
            if (::poll(&fd, 1, std::min(millisecondsUntil(deadline), 20)) > 0) readOutput();
        }
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done < 0 && errno == ECHILD) status = 0;  // reaped by the system: its status is not known
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            // Picks up what was written between the last read and the exit.
            if (outputFd_ >= 0) readOutput();
            releaseGroup(pid_);
            pid_ = -1;
            return true;
        }
        if (Clock::now() >= deadline) return false;
        // With the output closed there is no poll to pace the loop.
        if (outputFd_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PrinterCommand::finish() {
    if (!running()) return;
    closeFd(inputFd_);
    int status = 0;
    if (!waitForExit(Clock::now() + timeout_, status)) fail("printer time-out: " + command_ + " does not finish");
    closeFd(outputFd_);
    // Death by a signal counts as failure too, as does the 127 of a shell that could not be run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        raise(err::PrinterTimeout,
              "printer not answering: " + command_ + " failed" + (output_.empty() ? std::string{} : ": " + output_));
}

void PrinterCommand::stop() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Reaps the killed command so that no zombie stays.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        releaseGroup(pid_);
    }
    pid_ = -1;
    closeFd(inputFd_);
    closeFd(outputFd_);
}

void PrinterCommand::fail(const std::string& why) {
    // Read before stop(), which closes the pipe; the text collected outlives it and ends up in the
    // message.
    if (outputFd_ >= 0) readOutput();
    stop();
    raise(err::PrinterTimeout, output_.empty() ? why : why + ": " + output_);
}

}  // namespace gestiva
