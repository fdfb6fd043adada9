// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"

#include "platform/memory_limits.h"

#include <unistd.h>

#include <cmath>

namespace gestiva {

namespace {

// Joins the front end to the text screen, keyboard, printer and disk, and turns a break into a
// thrown BreakPressed. Characters the keyboard still holds are handed out before the front end is
// asked for a key, which is then translated or, for a key press, taken whole. Hooks on screen and
// printer output also look for a break, so a program that prints without reading keys can still be
// stopped.
std::unique_ptr<PrinterSink> orCapture(std::unique_ptr<PrinterSink> sink) {
    if (sink) return sink;
    return std::make_unique<CapturePrinterSink>();
}

// The STOP key (which holds output) and the look back at old rows are the
// front end's own: they are never input.
bool isFrontEndsOwn(const Key& k) {
    return k.code == KeyCode::Stop || k.code == KeyCode::ScrollBack || k.code == KeyCode::ScrollForward;
}

// A key of the front end, if one is waiting: the break ends the program.
std::optional<Key> pollFrontEnd(FrontEnd& frontEnd) {
    auto raw = frontEnd.pollKey();
    if (!raw) return std::nullopt;
    if (raw->code == KeyCode::Break) throw BreakPressed{};
    // A STOP or scroll key uses up this poll and gives nothing, even when another key waits behind
    // it.
    if (isFrontEndsOwn(*raw)) return std::nullopt;
    return raw;
}

// A key of the front end, waited for: the break ends the program.
Key waitFrontEnd(FrontEnd& frontEnd, const TextScreen& screen) {
    for (;;) {
        Key raw = frontEnd.waitKey(screen);
        if (raw.code == KeyCode::Break) throw BreakPressed{};
        if (!isFrontEndsOwn(raw)) return raw;
    }
}

}  // namespace

Machine::Machine(MachineParts parts)
    : frontEnd_(parts.frontEnd),
      printer_(orCapture(std::move(parts.printer))),
      disk_(std::move(parts.disk)),
      clock_(parts.fixedClock),
      starter_(std::move(parts.starter)) {
    if (!parts.handover.empty()) keyboard_.deserialize(parts.handover);
    screen_.setOutputHook([this] { checkBreak(); });
    screen_.setScrollHook([this] {
        frontEnd_->scrolled(screen_);
        checkBreak();
    });
    printer_.setOutputHook([this] { checkBreak(); });
}

// The hooks go first, so that output made while the members are torn down cannot reach checkBreak,
// whose throw out of a destructor would end the process.
Machine::~Machine() {
    screen_.setOutputHook({});
    screen_.setScrollHook({});
    printer_.setOutputHook({});
}

void Machine::checkBreak() {
    if (frontEnd_->breakRequested()) throw BreakPressed{};
}

Key Machine::waitKey() {
    for (;;) {
        if (auto k = keyboard_.pendingKey()) return *k;
        if (auto k = keyboard_.translate(waitFrontEnd(*frontEnd_, screen_))) return *k;
    }
}

Key Machine::waitKeyPress() {
    if (auto k = keyboard_.pendingKey()) return *k;
    return waitFrontEnd(*frontEnd_, screen_);
}

std::optional<Key> Machine::pollKeyPress() {
    if (auto k = keyboard_.pendingKey()) return k;
    return pollFrontEnd(*frontEnd_);
}

std::optional<Key> Machine::pollKey() {
    if (auto k = keyboard_.pendingKey()) return k;
    auto raw = pollFrontEnd(*frontEnd_);
    if (!raw) return std::nullopt;
    // Nothing here can also mean that a key was taken but types no character.
    return keyboard_.translate(*raw);
}

void Machine::showKeyLabels(bool shown) {
    keyboard_.setLabelsShown(shown);
    screen_.setBottomRowReserved(shown);
    // Must follow setLabelsShown, whose state decides whether the line is drawn.
    refreshKeyLabels();
}

void Machine::refreshKeyLabels() {
    if (keyboard_.labelsShown())
        screen_.setBottomRowText(keyboard_.labelLine(screen_.columns()), colour::Black, colour::LightGrey);
}

void Machine::busyPause(long count) {
    checkBreak();
    if (count > 0) frontEnd_->pause(count);
}

void Machine::bell() {
    screen_.bell();
    frontEnd_->bell();
}

int Machine::runProgram(std::string_view exeName) {
    auto path = starter_ ? starter_->locate(exeName) : std::filesystem::path{};
    // Without a starter the path is empty too, so this raise also keeps the null starter_ from
    // being used below.
    if (path.empty()) raise(err::FileNotFound, std::string(exeName));
    frontEnd_->present(screen_);
    frontEnd_->suspend();
    int status = 0;
    try {
        status = starter_->run(path, keyboard_.serialize());
    } catch (...) {
        // The front end is resumed on failure as well, before the error travels on to a handler
        // that may need the screen.
        frontEnd_->resume();
        throw;
    }
    frontEnd_->resume();
    return status;
}

std::uint64_t Machine::freeMemoryBytes() const { return processMemoryLeft(); }

void Machine::checkTableSize(double slots, std::size_t bytesPerSlot) const {
    // The machine's limits read once, at the first table that needs them.
    gestiva::checkTableSize(slots, bytesPerSlot, [this] {
        // Asked only for tables over 256 KiB: 1,000 slots of 8 bytes never get here, while 100,000
        // slots (800,000 bytes) do and are refused when under 1,600,000 bytes are left, unless the
        // figure is 0. Later tables are measured against the same first reading.
        if (!memoryLeft_) memoryLeft_ = freeMemoryBytes();
        return *memoryLeft_;
    });
}

}  // namespace gestiva
