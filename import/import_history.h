// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The verbs that work on a folder's import log: `importa annulla` puts the
// files of the last import back as they were before it, `importa storia`
// lists the imports.

#include <filesystem>
#include <ostream>
#include <string>

#include "import/command_line.h"

namespace gestiva::importer {

struct HistoryOptions {
    std::string folder = ".";  // --cartella
    bool force = false;        // --forza: undo over changes made since
};

// The arguments after "annulla" (`undo` true) or "storia". Throws UsageError.
HistoryOptions historyOptions(ArgumentList& args, bool undo);

int runUndo(const HistoryOptions& options, std::ostream& out, std::ostream& err);
int runHistory(const HistoryOptions& options, std::ostream& out, std::ostream& err);

std::string undoHelp();
std::string historyHelp();

}  // namespace gestiva::importer
