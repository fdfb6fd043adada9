// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/error_screen.h"

#include "common/bank_numbers.h"
#include "bank/places.h"
#include "platform/failure_text.h"

namespace gestiva::bank {

namespace {
// Shows a failure's number and place, then turns the user's reply into the answer the caller acts
// on. The function keys are loaded with these words, so a key press and a typed word both arrive
// through readLine and are compared in the same way. An unknown reply shows the screen again; STOP
// and a failed table creation during a load leave by an exception instead.
const char* const KeyWords[5] = {"REPEAT", "CONT", "STOP", "MENU'", "RESET"};
}

ErrorAnswer showErrorScreen(BankProgram& p, const RunError& error, int failedPlace) {
    BankConsole& c = p.console;
    if (failedPlace == place::LoadTable) throw ResumeAtReset{};
    if (failedPlace == place::LoadOpen && error.number() == err::FileNotFound) c.line("Archivio non trovato");
    for (;;) {
        c.line();
        c.line("E R R O R E  : " + longNumber(static_cast<float>(error.number())) + " alla linea " +
               longNumber(static_cast<float>(failedPlace)));
        for (const std::string& line : failureLines(error, c.screen().columns())) c.line(line);
        c.line("Push: [F1] REPEAT  [F2] CONT   [F3] STOP  [F4] MENU'  [F5] RESET");
        // The carriage return ends the line, so one key press gives the whole answer.
        for (int k = 0; k < 5; ++k) p.machine.setFunctionKeyText(k + 1, std::string(KeyWords[k]) + '\r');
        std::string reply = c.readLine();
        // Tested before the two-letter forms, since "RESET" also begins with "RE" and would be
        // taken as REPEAT. Only capitals match.
        if (reply.starts_with("RESET")) {
            c.line();
            c.line("R e s e t  !!!!");
            return ErrorAnswer::End;
        }
        std::string start = reply.substr(0, 2);
        if (start == "RE") return ErrorAnswer::Retry;
        if (start == "CO") return ErrorAnswer::Continue;
        if (start == "ST") {
            c.line();
            c.line("Break!!");
            c.line();
            c.bell();
            throw FailureNotHandled{error.number(), failedPlace};
        }
        if (start == "ME") return ErrorAnswer::Menu;
    }
}

}  // namespace gestiva::bank
