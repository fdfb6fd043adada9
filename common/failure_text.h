// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian words for a failure number, for the command-line tools that
// tell a failure in a message rather than on an error screen.

namespace gestiva {

const char* failureText(int number);

}  // namespace gestiva
