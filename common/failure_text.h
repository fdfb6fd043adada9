// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian words for a failure number, for the command-line tools that
// tell a failure in a message rather than on an error screen.

#include <string>

namespace gestiva {

const char* failureText(int number);

// "errore 7 (memoria insufficiente)": the failure as such a message tells it.
std::string failureMessage(int number);

// The same for a failure while a file was being written: the host's
// input/output error (57) is then a write that failed, not a read.
std::string writeFailureMessage(int number);

}  // namespace gestiva
