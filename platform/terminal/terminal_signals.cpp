// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/disk.h"
#include "platform/printer_command.h"

namespace gestiva::terminal_signals {

namespace {

// Every signal whose default action ends the process (the real-time
// signals are added where they are installed); Ctrl-C is SIGINT, handled
// on its own while the terminal is held.
constexpr std::array FatalSignals{SIGSEGV,   SIGABRT, SIGTERM, SIGHUP,  SIGQUIT,  SIGBUS,  SIGFPE,
                                  SIGILL,    SIGTRAP, SIGSYS,  SIGUSR1, SIGUSR2,  SIGALRM, SIGXCPU,
                                  SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals that would end the process in the middle of a write: ignored,
// so that the write fails (EPIPE, EFBIG) and the program reports it.
constexpr std::array WriteSignals{SIGPIPE, SIGXFSZ};

// Everything here is read by signal handlers, so it lives in plain static
// storage that is written before the handlers are armed.
struct termios savedModes;
int savedFd = -1;
int outputFd = -1;
char resetBytes[256];
std::size_t resetLength = 0;
volatile std::sig_atomic_t breakFlag = 0;
volatile std::sig_atomic_t resizeFlag = 0;
volatile std::sig_atomic_t terminalHeld = 0;  // between arm() and disarm()
bool processArmed = false;

int wakePipe[2] = {-1, -1};

void wake() {
    int savedErrno = errno;
    if (wakePipe[1] >= 0) {
        char byte = 1;
        (void)!::write(wakePipe[1], &byte, 1);  // a full pipe already wakes
    }
    errno = savedErrno;
}

void onBreak(int) {
    // A print job that Ctrl-C interrupts never reaches the printer cut.
    endPrinterCommandsNow();
    breakFlag = 1;
    wake();
}

void onResize(int) {
    resizeFlag = 1;
    wake();
}

void onFatal(int sig) {
    // First the printer command, before the program's end closes its
    // input and it prints half a report.
    endPrinterCommandsNow();
    if (terminalHeld) restoreModes();
    removeTemporaryFilesNow();
    // SA_RESETHAND has put the default action back: the signal now ends
    // the process with its usual status (and core dump, if any).
    std::raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

template <class F>
void forEachFatalSignal(F&& f) {
    for (int sig : FatalSignals) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

void installProcessHandlers() {
    forEachFatalSignal([](int sig) { install(sig, onFatal, SA_RESETHAND | SA_NODEFER); });
    for (int sig : WriteSignals) install(sig, SIG_IGN, 0);
}

}  // namespace

void armProcess() {
    processArmed = true;
    installProcessHandlers();
    install(SIGINT, onFatal, SA_RESETHAND | SA_NODEFER);
}

void saveModes(int inFd, int outFd) {
    if (tcgetattr(inFd, &savedModes) == 0) savedFd = inFd;
    outputFd = outFd;
}

void setResetBytes(std::string_view bytes) {
    resetLength = std::min(bytes.size(), sizeof resetBytes - 1);
    std::memcpy(resetBytes, bytes.data(), resetLength);
}

void arm() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
    breakFlag = 0;
    resizeFlag = 0;
    terminalHeld = 1;
    install(SIGINT, onBreak, 0);
    install(SIGWINCH, onResize, 0);
    installProcessHandlers();
}

void disarm() {
    terminalHeld = 0;
    install(SIGWINCH, SIG_DFL, 0);
    if (processArmed) {
        // The process keeps its own handlers: temporary files still go
        // when a signal ends it.
        install(SIGINT, onFatal, SA_RESETHAND | SA_NODEFER);
        return;
    }
    install(SIGINT, SIG_DFL, 0);
    forEachFatalSignal([](int sig) { install(sig, SIG_DFL, 0); });
    for (int sig : WriteSignals) install(sig, SIG_DFL, 0);
}

void restoreModes() {
    if (savedFd < 0) return;
    tcsetattr(savedFd, TCSAFLUSH, &savedModes);
    std::size_t written = 0;
    while (written < resetLength) {
        ssize_t n = ::write(outputFd, resetBytes + written, resetLength - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
}

int wakeFd() { return wakePipe[0]; }

void drainWake() {
    char bytes[64];
    if (wakePipe[0] >= 0)
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {}
}

bool breakPressed() { return breakFlag != 0; }

bool takeResize() {
    if (resizeFlag == 0) return false;
    resizeFlag = 0;
    return true;
}

}  // namespace gestiva::terminal_signals
