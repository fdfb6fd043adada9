// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/installed_data.h"

namespace gestiva {

// Plays a script of keys to a program in place of a keyboard, on a machine built in a temporary
// folder. Keys wait in a queue with two others in step with it, which say whether a poll may see
// the key and how many polls must come back empty first; a waiting read ignores both. ScriptedRun
// wires the key source, folders, printer, program starter and fixed clock into the machine, and
// its run method turns the ways a program can end into a RunResult.
void ScriptedFrontEnd::push(std::string_view script) {
    constexpr std::string_view WaitMark = "{WAIT}";
    for (;;) {
        std::size_t at = script.find(WaitMark);
        for (const Key& k : parseKeyScript(script.substr(0, at))) push(k);
        if (at == std::string_view::npos) return;
        holdNext_ = true;
        script.remove_prefix(at + WaitMark.size());
    }
}

void ScriptedFrontEnd::pushTypedAhead(std::string_view script, int emptyPollsFirst) {
    for (const Key& k : parseKeyScript(script)) {
        push(k);
        // Only the first key carries the delay. With 3 and a script of two keys, on an empty
        // queue, three polls find nothing, the fourth gives the first key and the fifth the
        // second.
        emptyPollsFirst_.back() = emptyPollsFirst;
        emptyPollsFirst = 0;
    }
}

std::optional<Key> ScriptedFrontEnd::take() {
    if (keys_.empty()) return std::nullopt;
    Key k = keys_.front();
    // The three queues must lose their front together, or the marks would apply to the wrong keys.
    keys_.pop_front();
    held_.pop_front();
    emptyPollsFirst_.pop_front();
    ++taken_;
    // The break counts from when the key is taken, not from when it was queued.
    if (k.code == KeyCode::Break) break_ = true;
    return k;
}

std::optional<Key> ScriptedFrontEnd::pollKey() {
    // A held key blocks the ones behind it too, until waitKey takes it.
    if (!held_.empty() && held_.front()) return std::nullopt;
    if (!emptyPollsFirst_.empty() && emptyPollsFirst_.front() > 0) {
        --emptyPollsFirst_.front();
        return std::nullopt;
    }
    return take();
}

Key ScriptedFrontEnd::waitKey(const TextScreen& screen) {
    // Called before the key is taken, so the callback sees the screen as the program left it when
    // it began to wait.
    if (onWait) onWait(screen);
    auto k = take();
    if (!k) throw InputExhausted{};
    return *k;
}

void ScriptedFrontEnd::scrolled(const TextScreen& screen) {
    // The empty test comes first because front() on an empty queue is undefined. A Stop key that
    // is held, or not yet at the front, does not stop the scrolling.
    if (keys_.empty() || held_.front() || keys_.front().code != KeyCode::Stop) return;
    take();
    ++holds_;
    (void)waitKey(screen);  // the key that resumes, thrown away
}

std::filesystem::path RecordingProgramStarter::locate(std::string_view exeName) const {
    std::string upper(exeName);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Only the asked name is put in upper case, so the entries of available must be upper case to
    // match; the path returned keeps the spelling asked for.
    for (const auto& name : available)
        if (name == upper) return std::filesystem::path(std::string(exeName));
    return {};
}

int RecordingProgramStarter::run(const std::filesystem::path& program, const std::string&) {
    const std::string name = program.filename().string();
    // Recorded before the throw below, so the start can be seen even when it ends the run.
    started.push_back(name);
    if (!onStart) throw ProgramReplaced{name};
    return onStart(name);
}

ScriptedRun::ScriptedRun() : ScriptedRun(PrinterFactory{}) {}

ScriptedRun::ScriptedRun(const PrinterFactory& makePrinter) {
    std::string templ = (std::filesystem::temp_directory_path() / "gestiva-run-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so templ is the folder's path only after
    // this call.
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = templ;
    dir_ = root_ / "cwd";
    std::filesystem::create_directories(dir_);
    MachineParts parts;
    parts.frontEnd = &fe_;
    parts.disk.currentDir = dir_;
    for (char d : {'A', 'B'}) {
        auto folder = root_ / std::string(1, d);
        std::filesystem::create_directories(folder);
        parts.disk.drives[static_cast<std::size_t>(d - 'A')] = folder;
    }
    if (makePrinter) {
        parts.printer = makePrinter(root_);
    } else {
        auto sink = std::make_unique<CapturePrinterSink>();
        // The machine will own the sink, and the starter below; the plain pointers kept here are
        // good only while it lives.
        printerSink_ = sink.get();
        parts.printer = std::move(sink);
    }
    auto starter = std::make_unique<RecordingProgramStarter>();
    starter_ = starter.get();
    parts.starter = std::move(starter);
    parts.fixedClock = DateTime{2026, 3, 15, 9, 30, 0};
    // The suite's data where the package puts it, whatever the build's place.
    fixInstalledDataFolder("/usr/share/gestiva");
    machine_ = std::make_unique<Machine>(std::move(parts));
}

ScriptedRun::~ScriptedRun() {
    // The machine goes before the folder it works in is removed. The error code keeps a failed
    // removal from throwing out of the destructor.
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path ScriptedRun::driveDir(char drive) const { return root_ / std::string(1, drive); }

void ScriptedRun::writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string; fileExists tells the two cases apart.
std::string ScriptedRun::readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ScriptedRun::fileExists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

RunResult ScriptedRun::run(ProgramFn program) {
    RunResult result;
    try {
        result.exitCode = program(*machine_);
        result.end = RunEnd::Returned;
    } catch (const ProgramEnd& e) {
        result.end = RunEnd::Returned;
        result.exitCode = e.exitCode;
    } catch (const InputExhausted&) {
        result.end = RunEnd::InputExhausted;
    } catch (const BreakPressed&) {
        result.end = RunEnd::Break;
    } catch (const ProgramReplaced& e) {
        result.end = RunEnd::Replaced;
        result.replacedBy = e.executable;
    } catch (const RunError& e) {
        result.end = RunEnd::Unhandled;
        result.errorNumber = e.number();
    } catch (const BackToMenu&) {
        result.end = RunEnd::Unhandled;
        // No menu loop caught the signal; -1 is none of the failure numbers, which are positive.
        result.errorNumber = -1;
    }
    return result;
}

}  // namespace gestiva
