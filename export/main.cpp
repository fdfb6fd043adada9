// SPDX-License-Identifier: GPL-3.0-or-later
// esporta: the suite's month files and bank files for spreadsheets and
// plain-text accounting tools.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "export/exporter.h"
#include "export/options.h"
#include "export/output_file.h"

#ifndef GESTIVA_VERSION
#define GESTIVA_VERSION "1.00"
#endif

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit makes the write fail, not the
    // process die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace gestiva::exporter;
    removeTemporaryFileOnSignals();
    try {
        const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.command == Command::Help) {
            std::cout << helpText();
            return ExitDone;
        }
        if (options.command == Command::Version) {
            std::cout << "esporta (GESTIVA') versione " << GESTIVA_VERSION << "\n";
            return ExitDone;
        }
        return runExport(options, std::cout, std::cerr);
    } catch (const UsageError& e) {
        std::cerr << "esporta: " << e.message << "\n";
        return ExitUsage;
    }
}
