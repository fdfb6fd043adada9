#include "charteditor/program.h"
#include "platform/program_main.h"

int main(int c, char** v) { return gestiva::runProgramMain(c, v, "CONTIGEN", gestiva::charteditor::run); }
