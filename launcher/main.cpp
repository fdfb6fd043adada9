#include "launcher/launcher.h"
#include "platform/program_main.h"

int main(int argc, char** argv) { return gestiva::runProgramMain(argc, argv, "AVVIO", gestiva::launcher::run); }
