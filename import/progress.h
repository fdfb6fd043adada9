// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a long import has got, for the user at a terminal: a run that
// takes more than a second shows on standard error, when that is a
// terminal, one line that it keeps up to date ("importa: lettura
// dell'estratto: 12000 movimenti, 3 s") and clears when the work ends.
// Nothing is shown otherwise, so that a script's captured messages stay
// as they are.

#include <string>

namespace gestiva::importer {

// The work being done now, for as long as it lives; movements counted by
// countMovement() while it lasts.
class ProgressPhase {
public:
    explicit ProgressPhase(const char* what);
    ~ProgressPhase();
    ProgressPhase(const ProgressPhase&) = delete;
    ProgressPhase& operator=(const ProgressPhase&) = delete;
};

// One more movement of the phase handled; cheap, for the readers' loops.
void countMovement() noexcept;

// Clears the line shown, if any, before a message is written out of turn.
void clearProgress();

// The line shown for a phase after `seconds` with `movements` counted.
std::string progressLine(const char* what, long movements, long seconds);

// Shows the progress while it lives, when standard error is a terminal;
// importa's main holds one.
class ProgressShown {
public:
    ProgressShown();
    ~ProgressShown();
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
};

}  // namespace gestiva::importer
