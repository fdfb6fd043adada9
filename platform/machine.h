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
#include <string>
#include <string_view>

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
    End,       // end the program: Machine::step throws ProgramEnd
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

    // Runs one step of a dialogue under the error screen. A RunError of the
    // step goes to the handler: Retry runs the step again, Continue returns,
    // Menu throws BackToMenu, End throws ProgramEnd. Memory that could not
    // be had (std::bad_alloc) is the failure "no memory left" (7).
    template <class F>
    void step(int place, F&& f) {
        for (;;) {
            try {
                try {
                    f();
                    return;
                } catch (const std::bad_alloc&) {
                    throw RunError(err::NoMemory, "memory exhausted");
                }
            } catch (const RunError& e) {
                if (!handler_) throw;
                switch (handler_(e, place)) {
                    case ErrorAnswer::Retry: continue;
                    case ErrorAnswer::Continue: return;
                    case ErrorAnswer::Menu: throw BackToMenu{};
                    case ErrorAnswer::End: throw ProgramEnd{};
                }
            }
        }
    }

    // Ends the program at once (after its last screen is shown).
    [[noreturn]] void endProgram(int exitCode = 0) { throw ProgramEnd{exitCode}; }

    FrontEnd& frontEnd() { return *frontEnd_; }

private:
    void checkBreak();

    FrontEnd* frontEnd_;
    TextScreen screen_;
    Keyboard keyboard_;
    Printer printer_;
    Disk disk_;
    Clock clock_;
    std::unique_ptr<GraphicsScreen> graphics_;
    std::unique_ptr<ProgramStarter> starter_;
    ErrorHandler handler_;
    bool inGraphics_ = false;
    // What the process may take, read at the first table check that needs it.
    mutable std::optional<std::uint64_t> memoryLeft_;
};

// Every program of the suite is one function over the machine. It returns
// its exit code or ends by throwing ProgramEnd.
using ProgramFn = int (*)(Machine&);

}  // namespace gestiva
