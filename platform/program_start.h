// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting another program of the suite from this one (the launcher's
// menu): the program runs in the same terminal until it ends, and then
// this one goes on.

#include <filesystem>
#include <string>
#include <string_view>

namespace gestiva {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Host path of a suite program given by its file name ("REGMESE.EXE"
    // maps to the executable "regmese" in the program folder); empty when
    // there is no such executable.
    virtual std::filesystem::path locate(std::string_view exeName) const = 0;
    // Runs the program until it ends and gives its exit status (128 plus
    // the signal's number when a signal ended it). Throws RunError 53 when
    // the program cannot be started. `handover` is passed to the new
    // program (the function-key texts); the terminal is this program's
    // again only after the call.
    virtual int run(const std::filesystem::path& program, const std::string& handover) = 0;
};

// Looks programs up in a folder and runs them as child processes; while a
// child runs, Ctrl-C is the child's alone.
class ExecProgramStarter : public ProgramStarter {
public:
    explicit ExecProgramStarter(std::filesystem::path programDir) : dir_(std::move(programDir)) {}
    std::filesystem::path locate(std::string_view exeName) const override;
    int run(const std::filesystem::path& program, const std::string& handover) override;

private:
    std::filesystem::path dir_;
};

// The executable file name for a suite program name: "REGMESE.EXE" (any
// case, ".EXE" optional) gives "regmese"; empty for anything that is not
// one of the suite's six programs (a path, "..", another name).
std::string executableName(std::string_view exeName);

// The environment variable that carries the function-key texts across.
constexpr const char* HandoverVariable = "GESTIVA_FUNCTION_KEYS";
// Set for a program started from the launcher's menu, which goes back to
// the menu when it ends: its last screen is held for a key instead of
// being left at the shell.
constexpr const char* FromLauncherVariable = "GESTIVA_FROM_LAUNCHER";

}  // namespace gestiva
