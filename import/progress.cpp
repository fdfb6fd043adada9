// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/progress.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace gestiva::importer {

namespace {

using Clock = std::chrono::steady_clock;

// The work threads write these three and the shower's thread reads them without a lock. Only the
// pointer is kept, so the text must outlive the phase, as a literal does; null means that no phase
// is on.
std::atomic<const char*> phase{nullptr};
std::atomic<long> movements{0};
std::atomic<long long> phaseStart{0};  // Clock ticks

// The thread that shows the line, when standard error is a terminal.
struct Shower {
    // Guards `ending`, the shown line and the writes to the terminal: run() holds it except while
    // it waits, so clearProgress never cuts into a line half written.
    std::mutex mutex;
    std::condition_variable wake;
    bool ending = false;
    std::thread thread;
    std::size_t shownWidth = 0;  // of the line on the terminal now, 0: none
    std::string shownLine;

    // Standard error as it was when the run began: libofx's messages are
    // taken from it for a while.
    int terminal = ::dup(2);

    void write(const std::string& text) {
        if (terminal >= 0) (void)!::write(terminal, text.data(), text.size());
    }
    void clear() {
        if (shownWidth == 0) return;
        write("\r" + std::string(shownWidth, ' ') + "\r");
        shownWidth = 0;
        shownLine.clear();
    }
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        // Wakes every 250 ms to draw, or at once when `ending` is set, which ends the loop.
        while (!wake.wait_for(lock, std::chrono::milliseconds(250), [this] { return ending; })) {
            const char* what = phase.load();
            if (!what) {
                clear();
                continue;
            }
            const auto since = Clock::now() - Clock::time_point(Clock::duration(phaseStart.load()));
            const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
            if (seconds < 1) continue;
            const std::string line = progressLine(what, movements.load(), seconds);
            if (line == shownLine) continue;
            shownLine = line;
            // A shorter line is padded over the older one: 35 characters after 40 get 5 blanks,
            // and the width stays 40 so that clear() wipes them all.
            const std::size_t width = shownWidth;
            write("\r" + line + (width > line.size() ? std::string(width - line.size(), ' ') : ""));
            shownWidth = std::max(width, line.size());
        }
        clear();
    }
};

Shower* shower = nullptr;

}  // namespace

ProgressPhase::ProgressPhase(const char* what) {
    movements.store(0);
    phaseStart.store(Clock::now().time_since_epoch().count());
    // Stored last, so that a thread that sees the new phase also sees its count and start. Phases
    // do not nest: the end of an inner one leaves none.
    phase.store(what);
}

ProgressPhase::~ProgressPhase() {
    // Before the clearing, or the next tick could draw the line again.
    phase.store(nullptr);
    // The line goes before the run's next message is written.
    clearProgress();
}

void clearProgress() {
    if (!shower) return;
    const std::lock_guard<std::mutex> lock(shower->mutex);
    shower->clear();
}

// Relaxed is enough: the count is only shown, and nothing else is ordered by it.
void countMovement() noexcept { movements.fetch_add(1, std::memory_order_relaxed); }

std::string progressLine(const char* what, long counted, long seconds) {
    return std::string("importa: ") + what + ": " + (counted > 0 ? std::to_string(counted) + " movimenti, " : "") +
           std::to_string(seconds) + " s";
}

ProgressShown::ProgressShown() {
    if (::isatty(2) != 1) return;
    // Set before the thread starts, as the thread reaches its object through this pointer.
    shower = new Shower;
    shower->thread = std::thread([] { shower->run(); });
}

ProgressShown::~ProgressShown() {
    if (!shower) return;
    {
        const std::lock_guard<std::mutex> lock(shower->mutex);
        // Set under the mutex, so that the change cannot fall between the waiter's test and its
        // sleep and go unnoticed until the next tick.
        shower->ending = true;
    }
    shower->wake.notify_all();
    // run() clears the line on its way out, so the descriptor and the object must last until the
    // join returns.
    shower->thread.join();
    if (shower->terminal >= 0) ::close(shower->terminal);
    delete shower;
    shower = nullptr;
}

}  // namespace gestiva::importer
