// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_file.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/file_beside.h"

namespace gestiva::exporter {

namespace {

// Clears up temporary files when a signal ends the process. The default action is restored before
// the signal is raised again, so the process still ends by that signal instead of re-entering the
// handler.
extern "C" void onEndingSignal(int number) {
    removeTemporaryFilesNow();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

void removeTemporaryFileOnSignals() {
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF})
        std::signal(number, onEndingSignal);
}

}  // namespace gestiva::exporter
