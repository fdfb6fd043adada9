// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_error.h"

namespace gestiva {

// Builds the failure that raise throws and lets the code it passes through add the file or printer
// concerned, which fileLines turns into report lines. The first name given stays; later ones are
// ignored.
RunError::RunError(int number, std::string detail)
    : number_(number),
      detail_(std::move(detail)),
      what_("run-time error " + std::to_string(number) + (detail_.empty() ? "" : ": " + detail_)) {}

void RunError::nameFile(std::string file, std::vector<std::string> advice) {
    if (!file_.empty() || file.empty()) return;
    file_ = std::move(file);
    advice_ = std::move(advice);
}

void RunError::namePrinter(std::string target, std::vector<std::string> advice) {
    // Tested here as well as in nameFile, so that label_ changes only when the target is taken;
    // otherwise a file named earlier would be reported as a printer.
    if (!file_.empty() || target.empty()) return;
    nameFile(std::move(target), std::move(advice));
    label_ = "Stampante: ";
}

std::vector<std::string> RunError::fileLines() const {
    if (file_.empty()) return {};
    std::vector<std::string> lines{label_ + file_};
    lines.insert(lines.end(), advice_.begin(), advice_.end());
    return lines;
}

void raise(int number, std::string detail) { throw RunError(number, std::move(detail)); }

}  // namespace gestiva
