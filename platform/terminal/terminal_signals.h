#pragma once
// The terminal's modes and the signals around them. The modes found at
// start are saved so that they can be put back from anywhere, also from a
// handler of a fatal signal (async-signal-safe: tcsetattr and write only).
// Ctrl-C and window size changes only raise flags that the front end reads.

#include <string_view>

namespace gestiva::terminal_signals {

// Saves the modes of the terminal read on `inFd` (the ones to give back);
// the reset bytes go to `outFd`.
void saveModes(int inFd, int outFd);
// The bytes written to `outFd` when the terminal is given back in an emergency
// (attributes off, cursor shown, normal screen); at most 255 are kept.
void setResetBytes(std::string_view bytes);

// Handlers for SIGINT (sets the break flag) and SIGWINCH (sets the resize
// flag), and for the fatal signals, which give the terminal back and then
// let the signal end the process as it would have.
void arm();
// Back to the default handlers.
void disarm();

// Puts the saved modes back and writes the reset bytes. Async-signal-safe.
void restoreModes();

// A descriptor that becomes readable when a flag is raised, so that a wait
// on the keyboard (poll) also ends on Ctrl-C and on a size change, even if
// the signal came just before the wait began. -1 before arm().
int wakeFd();
// Empties it after it became readable.
void drainWake();

bool breakPressed();
// True once after each window size change.
bool takeResize();

}  // namespace gestiva::terminal_signals
