// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one export: reads the files, builds the whole text, then writes it
// to standard output or to the --file path. Nothing is written when a file
// fails.

#include <ostream>

#include "export/options.h"

namespace gestiva::exporter {

// Exit statuses.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;  // a file missing, damaged or not written
inline constexpr int ExitUsage = 2;

int runExport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace gestiva::exporter
