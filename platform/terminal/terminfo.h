// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal's description from the terminfo database: whether TERM names
// a usable terminal, and capability strings as they must be sent. Kept
// apart because the library's header defines a macro for every capability
// name.

#include <string>

namespace gestiva {

// Empty when TERM names a terminal the database knows and that can place
// the cursor; otherwise the Italian message that names it and says what
// to set.
std::string terminalTypeProblem();

// The bytes of a capability of the terminal in use (after newterm), sent
// through the library's padding routine, which turns delays such as
// "$<50>" into pad characters or nothing; `fallback` when the terminal has
// no such capability.
std::string capability(const char* name, const char* fallback);

}  // namespace gestiva
