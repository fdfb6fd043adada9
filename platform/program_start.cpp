// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/run_error.h"

namespace gestiva {

namespace {
// The programs of the suite, by their executable names.
constexpr std::array<std::string_view, 6> SuitePrograms{"regmese", "contigen", "banca", "sintesi", "avvio", "trovaop"};
}  // namespace

std::string executableName(std::string_view exeName) {
    std::string name;
    for (char c : exeName) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    for (std::string_view program : SuitePrograms)
        if (name == program) return name;
    return {};
}

std::filesystem::path ExecProgramStarter::locate(std::string_view exeName) const {
    const std::string name = executableName(exeName);
    if (name.empty()) return {};
    const std::filesystem::path path = dir_ / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ::access(path.c_str(), X_OK) != 0) return {};
    return path;
}

void ExecProgramStarter::replace(const std::filesystem::path& program, const std::string& handover) {
    if (program.empty()) raise(err::FileNotFound, "no program to start");
    if (::setenv(HandoverVariable, handover.c_str(), 1) != 0) raise(err::SystemFailure, "cannot pass the key texts");
    std::fflush(nullptr);
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    raise(err::FileNotFound, path + ": " + std::strerror(errno));
}

}  // namespace gestiva
