// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting another program of the suite so that it replaces this one.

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
    // Replaces the running program. Does not return; throws RunError 53
    // when the program cannot be started. `handover` is passed to the new
    // program (the function-key texts).
    [[noreturn]] virtual void replace(const std::filesystem::path& program, const std::string& handover) = 0;
};

// Looks programs up in a folder and replaces the process with execv.
class ExecProgramStarter : public ProgramStarter {
public:
    explicit ExecProgramStarter(std::filesystem::path programDir) : dir_(std::move(programDir)) {}
    std::filesystem::path locate(std::string_view exeName) const override;
    [[noreturn]] void replace(const std::filesystem::path& program, const std::string& handover) override;

private:
    std::filesystem::path dir_;
};

// The executable file name for a suite program name: "REGMESE.EXE" (any
// case, ".EXE" optional) gives "regmese"; empty for anything that is not
// one of the suite's six programs (a path, "..", another name).
std::string executableName(std::string_view exeName);

// The environment variable that carries the function-key texts across.
constexpr const char* HandoverVariable = "GESTIVA_FUNCTION_KEYS";

}  // namespace gestiva
