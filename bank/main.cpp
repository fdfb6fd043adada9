#include "bank/program.h"
#include "platform/program_main.h"

int main(int c, char** v) { return gestiva::runProgramMain(c, v, "BANCA", gestiva::bank::run); }
