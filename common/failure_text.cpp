// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/failure_text.h"

#include "platform/run_error.h"

namespace gestiva {

// Turns a run error number into Italian words for a message. failureText picks a fixed phrase,
// failureMessage puts the number in front of it, and writeFailureMessage replaces the phrase for
// one number before falling back on failureMessage. The phrases are string literals, so the
// pointer stays valid and is not to be freed.
const char* failureText(int number) {
    switch (number) {
        case err::NumberOverflow: return "numero oltre la precisione singola";
        case err::NoMemory: return "memoria insufficiente";
        case err::BadIndex: return "le righe di chiusura sono fuori dalla tabella";
        case err::FileNotFound: return "file non trovato";
        case err::DeviceIo: return "errore di lettura";
        case err::DiskFull: return "disco pieno";
        case err::PastEnd: return "il file finisce prima del previsto";
        case err::BadFileName: return "nome del file non corretto";
        case err::WriteProtected: return "scrittura non permessa";
        // Both numbers share one phrase; in a message only the number tells them apart.
        case err::DriveNotReady:
        case err::PathNotFound: return "la cartella non c'e'";
        case err::AccessDenied: return "accesso negato";
        // An unlisted number still gets a phrase, so failureMessage has text to join.
        default: return "errore di sistema";
    }
}

std::string failureMessage(int number) { return "errore " + std::to_string(number) + " (" + failureText(number) + ")"; }

std::string writeFailureMessage(int number) {
    if (number == err::DeviceIo) return "errore " + std::to_string(number) + " (errore di scrittura)";
    return failureMessage(number);
}

}  // namespace gestiva
