// SPDX-License-Identifier: GPL-3.0-or-later
// Month files: saving the month in memory with its results, loading one
// back, and the questions that build the file's name.

#include "ledger/month_file_dialogue.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "common/file_failure.h"
#include "common/month_file.h"
#include "common/month_file_ledger.h"
#include "common/numbers.h"
#include "common/typed_year.h"
#include "ledger/error_screen.h"
#include "ledger/functions.h"
#include "ledger/month_guard.h"
#include "ledger/places.h"
#include "ledger/program.h"

namespace gestiva::ledger {

namespace {

constexpr std::string_view SaveHelp[] = {
    "Questa funzione permettera' di memorizzare su un file con estenzione .CCA le",
    "operazioni mensili in memoria. Notare che questa procedura memorizza nel file",
    "mensile anche il bilancio mensile, questo naturalemtne pero' solo se lanciata",
    "dopo aver effettuato il calcolo del bilancio.",
};

// A typed answer that cancels a question: nothing, or a lone blank.
bool cancels(const std::string& text) { return text.empty() || text == " "; }

// A typed line with its prompt in light grey and the text in bright white.
std::string askLine(Ledger& ledger, std::string_view prompt) {
    TextScreen& s = ledger.machine.screen();
    s.foreground(colour::LightGrey);
    s.print(prompt);
    s.foreground(colour::BrightWhite);
    return readTypedLine(ledger.machine, false);
}

// "Il file e' sciupato": a month file without its results; the program
// starts over.
[[noreturn]] void startOverOnDamagedFile(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    s.newline();
    s.foreground(colour::Yellow);
    s.printLine("Il file e' sciupato");
    s.newline();
    throw StartOver{};
}

void showDirectory(Ledger& ledger, const std::string& drive) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    DirListing listing;
    // No file matching: no listing, and no error screen.
    m.quietStep(place::LoadDirectoryListing, fileNotFound, [&] { listing = m.disk().list(drive, "*.CCA"); });
    if (listing.names.empty()) return;
    // Five names to a row, then the free space of the drive.
    constexpr std::size_t NamesPerRow = 5;
    constexpr std::size_t ColumnWidth = 16;
    for (std::size_t i = 0; i < listing.names.size(); ++i) {
        std::string name = listing.names[i];
        name.resize(ColumnWidth, ' ');
        s.print(name);
        if (i % NamesPerRow == NamesPerRow - 1) s.newline();
    }
    if (listing.names.size() % NamesPerRow != 0) s.newline();
    s.printLine(plainNumber(static_cast<long long>(listing.freeBytes)) + "Bytes liberi");
}

// The load's place of each part of the file on the error screen.
int placeOf(MonthFilePart part) {
    switch (part) {
        case MonthFilePart::Head: return place::LoadReadResults;
        case MonthFilePart::Opening: return place::LoadReadOpening;
        case MonthFilePart::Operations: break;
    }
    return place::LoadReadOperations;
}

// Reads the month file's bytes into the month in memory, which is made
// empty first. The head, the opening balance and the operations are one
// step each; a retry reads that part again from its start. A damaged file
// (no data, missing account rows, a number that is not finite) is not a
// failure to retry but the damaged-file message.
void readMonth(Ledger& ledger, std::string bytes) {
    const std::string name = ledger.month.fileName;
    const auto runPart = [&](MonthFilePart part, const std::function<void()>& reset,
                             const std::function<void()>& read) {
        bool damaged = false;
        ledger.machine.step(placeOf(part), reset, [&] {
            try {
                onFile(name, read);
            } catch (const DamagedMonthFile&) {
                damaged = true;
            }
        });
        if (damaged) startOverOnDamagedFile(ledger);
    };
    if (readMonthFileBytes(std::move(bytes), ledger.month, runPart) != MonthFileReading::Complete)
        startOverOnDamagedFile(ledger);
}

}  // namespace

std::string askDevice(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    s.foreground(colour::LightGrey);
    s.printLine("Dammi il nome del dispositivo da usare o [ENTER] per quello di default");
    s.printLine("(esempio 'A' o 'B')");
    s.print(">> ");
    s.foreground(colour::BrightWhite);
    const std::string drive = readTypedLine(ledger.machine, false);
    s.foreground(colour::LightGrey);
    return drive.empty() ? std::string() : drive + ":";
}

bool askMonthFileName(Ledger& ledger) {
    TextScreen& s = ledger.machine.screen();
    s.newline();
    std::string monthText;
    for (;;) {
        monthText = askLine(ledger, "Mese (numero) => ");
        if (cancels(monthText)) return false;
        const float value = numberValue(monthText);
        if (value >= 1.0f && value <= 12.0f) break;
        s.cursorUp();
    }
    s.newline();
    std::string yearText;
    for (;;) {
        yearText = askLine(ledger, "Anno (3 cfr) => ");
        if (cancels(yearText)) return false;
        // The whole year ("1992") stands for its three digits.
        if (const std::optional<std::string> digits = threeDigitsOfWholeYear(yearText)) yearText = *digits;
        if (yearText.size() == 3) break;
        s.cursorUp();
    }
    MonthLedger& month = ledger.month;
    month.fileName = monthFileName(yearText, monthText);
    s.newline();
    s.foreground(colour::LightGrey);
    s.print("Nome file : ");
    s.foreground(colour::Yellow);
    s.printLine(month.fileName);
    if (ledger.deviceAsked) {
        ledger.deviceAsked = false;
    } else {
        month.fileName = askDevice(ledger) + month.fileName;
    }
    return true;
}

void saveMonthFile(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    showFunctionFrame(m, "                             SALVA FILE MENSILE                               ", SaveHelp);
    s.foreground(colour::LightGrey);
    bool named = false;
    if (hasFileName(ledger)) {
        s.newline();
        s.printLine("In memoria c'e' il file " + month.fileName);
        named = askYesNo(m, "Posso salvarlo con tale nome (S/N) ? ");
    }
    if (!named && !askMonthFileName(ledger)) return;
    guardMonthInMemory(ledger, "Non ci sono dati in memoria", WithoutMonth::StartOver);
    if (m.disk().changedSince(month.fileName, ledger.monthFileOnDisk)) {
        // Another program (a second REGMESE, say) saved over the month
        // file since this one loaded or saved it: replacing it would lose
        // that work without a word.
        s.foreground(colour::LightCyan);
        if (!askYesNo(m, ChangedFileQuestion)) return;
    }
    s.newline();
    s.foreground(colour::LightCyan);
    s.print("Ora salvo il file");
    // The whole file is one step: it replaces the old file only once it is
    // written whole, so a retry writes it again from the start.
    m.step(place::SaveWriteFile, [&] {
        ledger.monthFileOnDisk = writeMonthFile(m, month.fileName, monthFileBytes(month, accountRows(ledger)));
        month.unsaved = false;
    });
}

void loadMonthFile(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    MonthLedger& month = ledger.month;
    // The load replaces the month: unsaved work is asked about first.
    if (!mayEnd(ledger, UnsavedMonthLoadQuestion)) return;
    showFunctionFrame(m, "                             CARICA FILE MENSILE                              ");
    s.newline();
    s.printLine(" DIRECTORY");
    s.newline();
    const std::string drive = askDevice(ledger);
    ledger.deviceAsked = true;

    s.newline();
    s.foreground(colour::Green);
    s.printLine("FILES:");
    s.newline();
    s.color(colour::BrightWhite, colour::Magenta);
    showDirectory(ledger, drive);
    s.newline();
    s.color(colour::LightGrey, colour::Blue);

    const std::string previousName = month.fileName;
    if (!askMonthFileName(ledger)) {
        ledger.deviceAsked = false;
        return;
    }
    month.fileName = drive + month.fileName;
    s.newline();
    s.foreground(colour::LightCyan);
    s.print("Ora carico il file");

    // The month in memory is emptied only once the file is open: a file
    // that cannot be opened leaves the operations as they were.
    std::string bytes;
    FileIdentity loaded;
    try {
        fileStep(m, place::LoadOpenFile, month.fileName, [&] { bytes = m.disk().readFile(month.fileName, loaded); });
    } catch (const BackToMenu&) {
        // Abandoned: the month keeps its own name, unless the error screen
        // forgot the name of a file that is not there.
        if (!month.fileName.empty()) month.fileName = previousName;
        throw;
    }
    readMonth(ledger, std::move(bytes));
    ledger.monthFileOnDisk = loaded;
    month.unsaved = false;
}

}  // namespace gestiva::ledger
