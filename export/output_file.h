// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an export to a host file: the text goes to a hidden file beside
// the target (".NAME.<pid>.<n>", the suite's name for a file being
// written) and is renamed over it only when it is all written and synced
// to the disk, so a failure leaves any earlier file whole and no
// half-written one. A replaced export keeps the old file's permission bits.

#include <string>
#include <string_view>

namespace gestiva::exporter {

// Throws std::runtime_error with the system's reason when the file cannot
// be written.
void replaceFile(const std::string& path, std::string_view text);

// Makes the signals that end the process remove a temporary file being
// written first.
void removeTemporaryFileOnSignals();

}  // namespace gestiva::exporter
