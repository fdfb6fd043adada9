#pragma once
// The process around a program: picks the front end (a real terminal, or
// piped standard input), builds the machine from the settings, runs the
// program and gives the terminal back on every way out.

#include "platform/machine.h"

namespace gestiva {

// `name` is the program's name for messages ("REGMESE").
int runProgramMain(int argc, char** argv, const char* name, ProgramFn program);

}  // namespace gestiva
