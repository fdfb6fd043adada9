#include "finder/finder.h"
#include "platform/program_main.h"

int main(int c, char** v) { return gestiva::runProgramMain(c, v, "TROVAOP", gestiva::finder::run); }
