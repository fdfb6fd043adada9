// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/failure_text.h"

#include <cstddef>

#include "platform/run_error.h"

namespace gestiva {

// Turns failure numbers into Italian text and folds it into rows for narrow output. failureText is
// the base: failureMessage puts its words in brackets after the number, and failureLines wraps
// them, then adds the error's file lines wrapped the same way. A number outside the table gets a
// general text, so the result is never null.
const char* failureText(int number) {
    switch (number) {
        case err::OutOfMonth: return "mese oltre il 12";
        case err::IllegalFunction: return "operazione non possibile su questo schermo";
        case err::NumberOverflow: return "numero oltre la precisione singola";
        case err::NoMemory: return "memoria insufficiente";
        case err::BadIndex: return "le righe di chiusura sono fuori dalla tabella";
        case err::AlreadyExists: return "la tabella c'e' gia'";
        case err::PrinterTimeout: return "la stampante non risponde";
        case err::PrinterFault: return "guasto della stampante";
        case err::PaperOut: return "la stampante e' senza carta";
        case err::FileNotFound: return "file non trovato";
        case err::FileAlreadyOpen: return "file gia' aperto";
        case err::DeviceIo: return "errore di lettura";
        case err::DiskFull: return "disco pieno";
        case err::PastEnd: return "il file finisce prima del previsto";
        case err::BadFileName: return "nome del file non corretto";
        case err::DeviceUnavailable: return "il dispositivo non c'e'";
        case err::WriteProtected: return "scrittura non permessa";
        case err::MediaError: return "il disco e' danneggiato";
        case err::DriveNotReady:
        case err::PathNotFound: return "la cartella non c'e'";
        case err::AccessDenied: return "accesso negato";
        default: return "errore di sistema";
    }
}

std::string failureMessage(int number) { return "errore " + std::to_string(number) + " (" + failureText(number) + ")"; }

std::string writeFailureMessage(int number) {
    if (number == err::DeviceIo) return "errore " + std::to_string(number) + " (errore di scrittura)";
    return failureMessage(number);
}

std::vector<std::string> wrappedAtBlanks(std::string_view text, int width) {
    // A width of zero or less counts as 1, since a zero row would remove nothing and the loop
    // would never end.
    const std::size_t row = width > 0 ? static_cast<std::size_t>(width) : 1;
    std::vector<std::string> rows;
    while (text.size() > row) {
        // The search includes position `row` itself, so a word that exactly fills the row stays
        // whole: "disco pieno" at width 5 finds the blank at 5 and gives "disco" and "pieno".
        std::size_t cut = text.rfind(' ', row);
        // A blank found at 0 would give an empty row, so it is treated like no blank: the text is
        // cut at full width.
        if (cut == std::string_view::npos || cut == 0) {
            rows.emplace_back(text.substr(0, row));
            text.remove_prefix(row);
            continue;
        }
        rows.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    // Empty text still gives one empty row.
    rows.emplace_back(text);
    return rows;
}

std::vector<std::string> failureLines(std::string_view words, const RunError& error, int width) {
    std::vector<std::string> lines = wrappedAtBlanks(words, width);
    // Each file line is wrapped on its own, so it begins a new row.
    for (const std::string& line : error.fileLines()) {
        std::vector<std::string> rows = wrappedAtBlanks(line, width);
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
}

std::vector<std::string> failureLines(const RunError& error, int width) {
    return failureLines(failureText(error.number()), error, width);
}

}  // namespace gestiva
