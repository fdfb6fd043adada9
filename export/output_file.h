// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an export to a host file: the text goes to a hidden file beside
// the target (".NAME.<pid>.1", the suite's name for a file being written)
// and is renamed over it only when it is all written and flushed to the
// disk, so a failure leaves any earlier file whole and no half-written one.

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
