// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine the programs run on: text screen, keyboard, printer, disk,
// clock, graphics screen and program start, behind one object. Programs
// reach the outside world only through it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/run_error.h"
#include "platform/screen.h"

namespace gestiva {

// What a program's error screen decides about a failed step.
enum class ErrorAnswer {
    Retry,     // run the failing step again
    Continue,  // go on after the failing step
    Menu,      // abandon the dialogue: Machine::step throws BackToMenu
    End,       // end the program: Machine::step throws ProgramEnd, status 1
};

// Shows the program's error screen for a failure of the step at `place`.
using ErrorHandler = std::function<ErrorAnswer(const RunError& error, int place)>;

struct MachineParts {
    FrontEnd* frontEnd = nullptr;  // not owned
    DiskConfig disk;
    std::unique_ptr<PrinterSink> printer;
    std::unique_ptr<ProgramStarter> starter;
    std::optional<DateTime> fixedClock;
    std::string handover;  // function-key texts from the program this one replaced
};

class Machine {
public:
    explicit Machine(MachineParts parts);
    ~Machine();

    TextScreen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    Printer& printer() { return printer_; }
    Disk& disk() { return disk_; }
    const Clock& clock() const { return clock_; }
    // The graphics screen, made (with its font) when first asked for: a
    // program that draws no graph never pays for it.
    GraphicsScreen& graphics();

    // --- Keys -----------------------------------------------------------
    // Waits for a key (shows the screen first). Function keys arrive as the
    // characters of their texts; a key that types nothing is skipped.
    Key waitKey();
    // A key if one is waiting, without waiting.
    std::optional<Key> pollKey();
    // The key that ends a key pause ("PREMI UN TASTO"): any key, a function
    // key too, which is taken whole instead of typing its text. Characters
    // still to come from a function key pressed earlier come first.
    Key waitKeyPress();
    // The same without waiting: a key pressed meanwhile, taken whole.
    std::optional<Key> pollKeyPress();
    // Forgets the characters still to come from a function key pressed
    // earlier, so that a question that guards the user's work is answered
    // by a key of its own.
    void forgetPendingKeys() { keyboard_.dropPending(); }
    void setFunctionKeyText(int n, std::string text) { keyboard_.setFunctionKeyText(n, std::move(text)); }
    // Shows or hides the key-label line on row 25 (which then does not scroll).
    void showKeyLabels(bool shown);
    // Redraws the key-label line from the current texts, when it is shown.
    void refreshKeyLabels();

    // --- Time -------------------------------------------------------------
    // A busy pause: counting from 1 to `count` in an empty loop.
    void busyPause(long count);
    void bell();

    // --- Graphics -------------------------------------------------------
    // Switches to the 640 x 480 screen (cleared). Throws RunError when the
    // front end can display no picture at all.
    void enterGraphics();
    // Shows the graphics screen as drawn so far.
    void presentGraphics();
    // Back to the 80 x 25 text screen.
    void leaveGraphics();
    bool inGraphics() const { return inGraphics_; }

    // --- Programs -------------------------------------------------------
    // Runs another program of the suite by its file name ("BANCA.EXE") in
    // this terminal until it ends, with the function-key texts as they are,
    // and gives its exit status; the screen is this program's again after
    // it (to be drawn anew). Throws RunError 53 when it is missing.
    int runProgram(std::string_view exeName);

    // --- Memory ---------------------------------------------------------
    // Bytes of memory the process may still take (an estimate under the
    // machine's free memory and the process's own limits).
    std::uint64_t freeMemoryBytes() const;
    // Throws RunError 7 when a table of `slots` slots of `bytesPerSlot` bytes
    // cannot be made (too large, negative or not a number).
    void checkTableSize(double slots, std::size_t bytesPerSlot) const;

    // --- Failures -------------------------------------------------------
    // The program's error screen; without one, failures of a step propagate.
    void setErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }
    bool hasErrorHandler() const { return static_cast<bool>(handler_); }

    // --- Retry points ---------------------------------------------------
    // A dialogue fails at a retry point: the failure (a RunError; memory
    // that could not be had, std::bad_alloc, is the failure "no memory
    // left", 7) goes to the handler, and then Retry runs the retry point
    // again, Continue goes on after it, Menu throws BackToMenu and End
    // throws ProgramEnd. Without a handler the failure propagates. There are
    // three kinds, each safe to run again by what it may do:
    //
    // step: a piece of a dialogue (a read, a write of a file, a question
    // asked again) that is run again whole. It must not send anything to
    // the printer, which a retry would send twice: report output sends each
    // printer line through a send step of its own, and a send step started
    // while a step runs is a fault of the program, thrown at once as
    // std::logic_error. A step that changes state as it goes gives its
    // reset, which runs before every retry and puts that state back as it
    // was when the step started, so that a retry starts where the first
    // attempt did.
    template <class F>
    void step(int place, F&& f) {
        step(
            place, [] {}, std::forward<F>(f));
    }
    template <class Reset, class F>
    void step(int place, Reset&& reset, F&& f) {
        bool retrying = false;
        (void)retry(place, [&] {
            const RepeatableStep running(*this);
            if (retrying) reset();
            retrying = true;
            f();
        });
    }

    // quietStep: a step whose failures that `passesQuietly` accepts (by
    // their number, say a missing file) pass without the error screen, for
    // the caller to answer; every other failure goes to the error screen as
    // for step. True when the step ran to its end (or the error screen let
    // it go), false when it failed quietly.
    template <class Quiet, class F>
    bool quietStep(int place, Quiet&& passesQuietly, F&& f) {
        bool failedQuietly = false;
        step(
            place, [&] { failedQuietly = false; },
            [&] {
                try {
                    f();
                } catch (const RunError& e) {
                    if (!passesQuietly(e.number())) throw;
                    failedQuietly = true;
                }
            });
        return !failedQuietly;
    }

    // sendStep: one send to the printer (a report's line end, tab or end of
    // job), which fails before any of its bytes are sent: a retry sends
    // the same bytes, once. True when the send ran to its end, false when
    // the error screen let it go (Continue). Refused (std::logic_error)
    // inside a step, which a retry would run again whole.
    template <class F>
    bool sendStep(int place, F&& send) {
        if (repeatableSteps_ > 0) throw std::logic_error("a printer send inside a step that a retry runs again");
        return retry(place, send);
    }

    // functionStep: a whole function of a menu. Retry starts the function
    // again from its beginning, as the user starts it anew; the reports it
    // prints meanwhile have their own send steps.
    template <class F>
    void functionStep(int place, F&& f) {
        (void)retry(place, f);
    }

    // Ends the program at once (after its last screen is shown).
    [[noreturn]] void endProgram(int exitCode = 0) { throw ProgramEnd{exitCode}; }

    FrontEnd& frontEnd() { return *frontEnd_; }

private:
    void checkBreak();

    // Runs `f` under the error screen at `place`; true when it ran to its end.
    template <class F>
    bool retry(int place, F&& f) {
        for (;;) {
            try {
                try {
                    f();
                    return true;
                } catch (const std::bad_alloc&) {
                    throw RunError(err::NoMemory, "memory exhausted");
                }
            } catch (const RunError& e) {
                if (!handler_) throw;
                switch (handler_(e, place)) {
                    case ErrorAnswer::Retry: continue;
                    case ErrorAnswer::Continue: return false;
                    case ErrorAnswer::Menu: throw BackToMenu{};
                    // Ended by a failure: a script or the launcher can
                    // tell it from a normal end.
                    case ErrorAnswer::End: throw ProgramEnd{1};
                }
            }
        }
    }

    // The steps running now that a retry would run again whole: while any
    // is, nothing may reach the printer (a function step inside one is run
    // again whole with it, so its reports may not print either).
    struct RepeatableStep {
        explicit RepeatableStep(Machine& m) : m_(m) { ++m_.repeatableSteps_; }
        ~RepeatableStep() { --m_.repeatableSteps_; }
        RepeatableStep(const RepeatableStep&) = delete;
        RepeatableStep& operator=(const RepeatableStep&) = delete;
        Machine& m_;
    };

    FrontEnd* frontEnd_;
    TextScreen screen_;
    Keyboard keyboard_;
    Printer printer_;
    Disk disk_;
    Clock clock_;
    std::unique_ptr<GraphicsScreen> graphics_;
    std::unique_ptr<ProgramStarter> starter_;
    ErrorHandler handler_;
    int repeatableSteps_ = 0;
    bool inGraphics_ = false;
    // What the process may take, read at the first table check that needs it.
    mutable std::optional<std::uint64_t> memoryLeft_;
};

// Every program of the suite is one function over the machine. It returns
// its exit code or ends by throwing ProgramEnd.
using ProgramFn = int (*)(Machine&);

}  // namespace gestiva
