#include "platform/program_main.h"
#include "summary/summary.h"

int main(int c, char** v) { return gestiva::runProgramMain(c, v, "SINTESI", gestiva::summary::run); }
