// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted front end and a harness that runs a program under it: keys
// from a script, the screen in memory, printer bytes captured, the drives
// in a temporary folder, the clock fixed. Used by the tests and the
// benchmarks.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace gestiva {

class ScriptedFrontEnd : public FrontEnd {
public:
    void push(const Key& k) {
        keys_.push_back(k);
        held_.push_back(holdNext_);
        emptyPollsFirst_.push_back(0);
        holdNext_ = false;
    }
    // parseKeyScript notation, plus "{WAIT}": the keys after it are typed
    // only once the program waits for a key, so polls made before that
    // find none (a user who answers a prompt after seeing it).
    void push(std::string_view script);
    // Keys typed a moment into a busy stretch: polls find nothing
    // `emptyPollsFirst` times, then take these keys one a poll.
    void pushTypedAhead(std::string_view script, int emptyPollsFirst);
    std::size_t keysLeft() const { return keys_.size(); }
    int keysTaken() const { return taken_; }

    void present(const TextScreen&) override {}
    std::optional<Key> pollKey() override;
    Key waitKey(const TextScreen& screen) override;
    // A {STOP} next in the script holds the output here: it is taken, and
    // so is the key after it, which resumes (onWait sees the held screen).
    void scrolled(const TextScreen& screen) override;
    int holds() const { return holds_; }
    void pause(long count) override {
        if (onPause) onPause(count);
    }
    void bell() override {}
    bool breakRequested() const override { return break_; }
    bool showGraphics(const GraphicsScreen&) override { return graphicsAvailable; }
    void shutdown() override {}

    bool graphicsAvailable = true;
    // Called each time the program waits for a key, before the key is
    // taken: a test can look at the screen and change the machine there
    // (clear an injected fault once the error screen shows).
    std::function<void(const TextScreen&)> onWait;
    // Called at each busy pause with its count: a test can look at what
    // the screen shows while the program pauses.
    std::function<void(long count)> onPause;

private:
    std::optional<Key> take();
    std::deque<Key> keys_;
    std::deque<bool> held_;            // per key: not seen by polls until a wait
    std::deque<int> emptyPollsFirst_;  // per key: polls that find nothing before it
    bool holdNext_ = false;
    int taken_ = 0;
    int holds_ = 0;
    bool break_ = false;
};

// Records the programs a scripted run started. Without `onStart` a start
// ends the run (RunEnd::Replaced), so that a test can run the started
// program next on the same machine; with it, the started program "runs"
// as `onStart` (given its name) and comes back with the status it returns.
class RecordingProgramStarter : public ProgramStarter {
public:
    // The suite's programs that "exist"; a test removes one to see the
    // missing-program failure.
    std::vector<std::string> available{"REGMESE.EXE", "CONTIGEN.EXE", "BANCA.EXE",
                                       "SINTESI.EXE", "AVVIO.EXE",    "TROVAOP.EXE"};
    std::function<int(const std::string& exeName)> onStart;
    std::vector<std::string> started;
    std::filesystem::path locate(std::string_view exeName) const override;
    int run(const std::filesystem::path& program, const std::string& handover) override;
};

// How a scripted run ended.
enum class RunEnd {
    Returned,        // the program ended by itself (exit code in exitCode)
    InputExhausted,  // it asked for a key after the script ran out
    Break,           // the keyboard break ended it
    Replaced,        // it started another program (name in replacedBy)
    Unhandled,       // a RunError escaped (number in errorNumber)
};

struct RunResult {
    RunEnd end = RunEnd::Returned;
    int exitCode = 0;
    int errorNumber = 0;
    std::string replacedBy;
};

// A program run in a temporary folder. Files can be put in the current
// directory or on a drive before the run and inspected after it.
class ScriptedRun {
public:
    ScriptedRun();  // drives A: and B: mapped to folders of their own
    // The printer made by `makePrinter`, given the run's own folder (the
    // parent of dir()), instead of the captured one; printed() is empty.
    using PrinterFactory = std::function<std::unique_ptr<PrinterSink>(const std::filesystem::path& root)>;
    explicit ScriptedRun(const PrinterFactory& makePrinter);
    ~ScriptedRun();

    ScriptedFrontEnd& frontEnd() { return fe_; }
    RecordingProgramStarter& starter() { return *starter_; }
    Machine& machine() { return *machine_; }
    const TextScreen& screen() { return machine_->screen(); }

    void keys(std::string_view script) { fe_.push(script); }
    RunResult run(ProgramFn program);

    // The current directory and the drive folders.
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path driveDir(char drive) const;
    void writeFile(const std::string& name, std::string_view bytes);  // in dir()
    std::string readFile(const std::string& name) const;              // from dir()
    bool fileExists(const std::string& name) const;

    std::string printed() const { return printerSink_ ? printerSink_->bytes() : std::string{}; }
    // The run's own folder: dir(), the drive folders and anything a test adds.
    const std::filesystem::path& root() const { return root_; }
    // Row r of the screen as UTF-8 without trailing blanks.
    std::string row(int r) const { return machine_->screen().rowUtf8(r); }
    // The whole screen as UTF-8 lines.
    std::string screenText() const { return machine_->screen().dump(); }

private:
    std::filesystem::path root_, dir_;
    ScriptedFrontEnd fe_;
    CapturePrinterSink* printerSink_ = nullptr;
    RecordingProgramStarter* starter_ = nullptr;
    std::unique_ptr<Machine> machine_;
};

}  // namespace gestiva
