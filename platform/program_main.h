// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process around a program: picks the front end (a real terminal, or
// piped standard input), builds the machine from the settings, runs the
// program and gives the terminal back on every way out.

#include <string>

#include "platform/machine.h"

namespace gestiva {

// What `--help` tells of a program, in Italian.
struct ProgramDescription {
    const char* name;     // for messages: "REGMESE"
    const char* purpose;  // what the program does, one or more lines
    const char* files;    // the files it reads and writes, one a line
};

// The command line: the programs take no arguments but `--help` and
// `--version`; anything else is refused (exit status 2).
enum class CommandLineAction { Run, Help, Version, Refused };
CommandLineAction commandLineAction(int argc, char** argv);

// The texts printed for `--help` and `--version` (UTF-8, each line ended).
std::string helpText(const ProgramDescription& description, const char* command);
std::string versionText(const ProgramDescription& description);

// Runs `program` on the terminal (or on piped standard input).
int runProgramMain(int argc, char** argv, const ProgramDescription& description, ProgramFn program);

}  // namespace gestiva
