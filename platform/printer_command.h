// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print job given to a shell command on its standard input, the way a
// print service takes it ("lp", "lpr"). The command runs in a process
// group of its own, away from the keyboard; what it writes to its standard
// output and error is collected and never reaches the screen (it becomes
// the failure's detail). A command that takes no bytes, or does not finish,
// within the time-out is ended and the job fails as a printer time-out.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace gestiva {

// Ends the process group of every printer command running now (SIGKILL),
// so that a job interrupted by Ctrl-C or a signal that ends the program
// never reaches the printer cut: the command would otherwise see its input
// close and print what it had. Async-signal-safe, for the handlers.
void endPrinterCommandsNow() noexcept;

class PrinterCommand {
public:
    PrinterCommand(std::string command, std::chrono::milliseconds timeout);
    // A command still running gets its input closed and the time-out to
    // finish; then it is ended.
    ~PrinterCommand();
    PrinterCommand(const PrinterCommand&) = delete;
    PrinterCommand& operator=(const PrinterCommand&) = delete;

    bool running() const { return pid_ > 0; }
    // Starts the command. Throws RunError 24 when it cannot be started.
    void start();
    // Gives the bytes to the command. Throws RunError 24, and ends the
    // command, when it has gone or takes nothing for the whole time-out.
    void write(std::string_view bytes);
    // Closes the command's input and waits for it to end. Throws RunError
    // 24 when it ends with a failure or is still running after the time-out.
    void finish();

    // What the command wrote on its standard output and error (the last
    // few kilobytes).
    const std::string& output() const { return output_; }

private:
    void readOutput();
    bool waitForExit(std::chrono::steady_clock::time_point deadline, int& status);
    void stop();
    [[noreturn]] void fail(const std::string& why);

    std::string command_;
    std::chrono::milliseconds timeout_;
    pid_t pid_ = -1;
    int inputFd_ = -1;
    int outputFd_ = -1;
    std::string output_;
};

}  // namespace gestiva
