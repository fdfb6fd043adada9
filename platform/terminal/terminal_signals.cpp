#include "platform/terminal/terminal_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace gestiva::terminal_signals {

namespace {

constexpr std::array<int, 8> FatalSignals{SIGSEGV, SIGABRT, SIGTERM, SIGHUP, SIGQUIT, SIGBUS, SIGFPE, SIGILL};

// Everything here is read by signal handlers, so it lives in plain static
// storage that is written before the handlers are armed.
struct termios savedModes;
int savedFd = -1;
int outputFd = -1;
char resetBytes[256];
std::size_t resetLength = 0;
volatile std::sig_atomic_t breakFlag = 0;
volatile std::sig_atomic_t resizeFlag = 0;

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
    breakFlag = 1;
    wake();
}

void onResize(int) {
    resizeFlag = 1;
    wake();
}

void onFatal(int sig) {
    restoreModes();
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

}  // namespace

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
    install(SIGINT, onBreak, 0);
    install(SIGWINCH, onResize, 0);
    for (int sig : FatalSignals) install(sig, onFatal, SA_RESETHAND | SA_NODEFER);
}

void disarm() {
    install(SIGINT, SIG_DFL, 0);
    install(SIGWINCH, SIG_DFL, 0);
    for (int sig : FatalSignals) install(sig, SIG_DFL, 0);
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
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
}

bool breakPressed() { return breakFlag != 0; }

bool takeResize() {
    if (resizeFlag == 0) return false;
    resizeFlag = 0;
    return true;
}

}  // namespace gestiva::terminal_signals
