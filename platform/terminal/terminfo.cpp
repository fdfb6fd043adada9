// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminfo.h"

#include <cstdlib>

#include <unistd.h>

#include "platform/terminal/curses_library.h"
#include <term.h>

namespace gestiva {

namespace {

// Collects what tputs sends.
std::string* paddedOutput = nullptr;
// tputs takes a bare function pointer with no context argument, so the destination travels in
// paddedOutput, which capability() sets just around its call.
int collectByte(int c) {
    if (paddedOutput != nullptr) paddedOutput->push_back(static_cast<char>(c));
    return c;
}

bool hasCapability(const char* name) {
    // tigetstr gives null for a string the terminal lacks and -1 for a name that is no string
    // capability; both count as missing.
    char* value = tigetstr(const_cast<char*>(name));
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

std::string terminalTypeProblem() {
    const char* term = std::getenv("TERM");
    const std::string name = term == nullptr ? std::string{} : std::string(term);
    const std::string advice =
        ".\nImposta TERM con il tipo del terminale, per esempio TERM=xterm-256color\n"
        "(o TERM=linux sulla console di Linux), e avvia di nuovo il programma.";
    if (name.empty()) return "la variabile TERM non e' impostata" + advice;
    int status = 0;
    // With a status pointer setupterm returns an error; with a null one it would print its own
    // message and exit the process.
    if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) {
        if (status == -1) return "non trovo la descrizione dei terminali (terminfo) per TERM=" + name + advice;
        return "il terminale \"" + name + "\" (TERM=" + name + ") non e' conosciuto" + advice;
    }
    const bool usable = hasCapability("cup") && hasCapability("clear");
    // The capability lookups read cur_term, so they must come before it is freed here.
    del_curterm(cur_term);
    if (!usable) return "il terminale \"" + name + "\" (TERM=" + name + ") non sa posizionare il cursore" + advice;
    return {};
}

std::string capability(const char* name, const char* fallback) {
    if (!hasCapability(name)) return fallback;
    std::string bytes;
    paddedOutput = &bytes;
    // The 1 is the number of lines affected, which scales proportional delays.
    tputs(tigetstr(const_cast<char*>(name)), 1, collectByte);
    paddedOutput = nullptr;
    return bytes;
}

}  // namespace gestiva
