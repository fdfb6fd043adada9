// SPDX-License-Identifier: GPL-3.0-or-later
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

// For the whole process, whatever its front end: every signal whose
// default ends the process (SIGINT included) first removes the temporary
// files being written (and gives the terminal back while it is held), then
// ends the process as it would have; SIGPIPE and SIGXFSZ are ignored, so
// that a write to a closed pipe or beyond the file-size limit fails as a
// write and the program reports it.
void armProcess();

// While the terminal is held: handlers for SIGINT (sets the break flag)
// and SIGWINCH (sets the resize flag), and the fatal signals as above.
void arm();
// Back to the handlers of armProcess, or to the defaults without it.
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
