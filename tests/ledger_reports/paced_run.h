#pragma once
// A scripted run of a program in which each key has a moment: keys given
// with keys() are pressed only when the program waits for one, keys given
// with typeAhead() are pressed while it is busy and are seen by its polls
// of the keyboard (after a number of polls that find nothing). ScriptedRun
// hands every script key to the first poll; the listings poll after every
// operation, so their tests need to say when a key comes.

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/scripted.h"

namespace gestiva::ledger::testing {

class PacedFrontEnd : public FrontEnd {
public:
    void keys(std::string_view script);
    void typeAhead(std::string_view script, int emptyPollsFirst);
    int keysWaitedFor() const { return waited_; }

    void present(const TextScreen&) override {}
    std::optional<Key> pollKey() override;
    Key waitKey(const TextScreen& screen) override;
    void pause(long) override {}
    void bell() override {}
    bool breakRequested() const override { return false; }
    bool showGraphics(const GraphicsScreen&) override { return true; }
    void shutdown() override {}

private:
    struct Press {
        Key key;
        bool seenByPolls = false;
        int emptyPollsFirst = 0;
    };
    std::deque<Press> presses_;
    int waited_ = 0;
};

class PacedRun {
public:
    PacedRun();
    ~PacedRun();

    void keys(std::string_view script) { fe_.keys(script); }
    // Pressed while the program is busy: its polls find nothing
    // `emptyPollsFirst` times, then take these keys one a poll.
    void typeAhead(std::string_view script, int emptyPollsFirst = 0) { fe_.typeAhead(script, emptyPollsFirst); }
    RunEnd run(ProgramFn program);

    Machine& machine() { return *machine_; }
    const TextScreen& screen() { return machine_->screen(); }
    std::string printed() const { return printerSink_->bytes(); }
    std::string row(int r) const { return machine_->screen().rowUtf8(r); }
    std::string screenText() const { return machine_->screen().dump(); }
    void writeFile(const std::string& name, std::string_view bytes);

private:
    std::filesystem::path dir_;
    PacedFrontEnd fe_;
    CapturePrinterSink* printerSink_ = nullptr;
    std::unique_ptr<Machine> machine_;
};

}  // namespace gestiva::ledger::testing
