// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's error screen: the failure number and the place of the
// failing step, an Italian explanation (its own for the common disk
// failures, the suite's words for the others), and the three answers F1
// (retry), F2 (title screen), F3 (end, exit status 1).

#include "ledger/error_screen.h"

#include <array>
#include <string_view>

#include "common/numbers.h"
#include "ledger/places.h"
#include "ledger/program.h"
#include "platform/failure_text.h"

namespace gestiva::ledger {

namespace {

struct FailureMessage {
    int number;
    std::string_view text;
};

// Looked up in this order; the first row with the failure's number gives
// its explanation.
constexpr std::array<FailureMessage, 7> FailureMessages{{
    {err::DeviceUnavailable, "Chiedi di usare un dispositivo che non hai"},
    {err::BadFileName, "Il nome del file non e' corretto"},
    {err::DiskFull, "Sul dischetto non c'e' piu' spazio libero"},
    {err::DriveNotReady, "Non trovo il dischetto nel drive"},
    {err::WriteProtected, "Il dischetto ha la protezione inserita"},
    {err::FileNotFound, "Il file non e' su questo dischetto"},
    {err::NoMemory, "Non ho piu' memoria libera"},
}};

// Once the error screen has been shown, F1, F2 and F3 type these
// characters at every prompt for the rest of the run.
constexpr char RetryKey = '\xAC';
constexpr char MenuKey = '\xAB';
constexpr char EndKey = '\xEF';

}  // namespace

ErrorAnswer handleRunError(Ledger& ledger, const RunError& error, int placeNumber) {
    const int number = error.number();
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    m.setFunctionKeyText(1, std::string(1, RetryKey));
    m.setFunctionKeyText(2, std::string(1, MenuKey));
    m.setFunctionKeyText(3, std::string(1, EndKey));

    s.newline();
    s.printLine("Errore n." + plainNumber(number) + " alla linea" + plainNumber(placeNumber));
    // A month file that could not be opened for loading: its name is
    // forgotten (the operations in memory stay).
    if (placeNumber == place::LoadOpenFile && number == err::FileNotFound) ledger.month.fileName.clear();
    // The ledger's own explanation where it has one, else the suite's words
    // for the number.
    std::string_view words = failureText(number);
    for (const FailureMessage& message : FailureMessages) {
        if (message.number == number) {
            words = message.text;
            break;
        }
    }
    for (const std::string& line : failureLines(words, error, s.columns())) s.printLine(line);
    s.printLine("Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit");
    for (;;) {
        s.print(">");
        const Key key = m.waitKey();
        if (key.isChar(static_cast<std::uint8_t>(RetryKey))) {
            s.printLine("F1");
            m.busyPause(500);
            return ErrorAnswer::Retry;
        }
        if (key.isChar(static_cast<std::uint8_t>(MenuKey))) {
            s.printLine("F2");
            m.busyPause(500);
            return ErrorAnswer::Menu;
        }
        if (!holdsUnsavedWork(ledger)) break;
        // Ending would lose the month: asked first; "N" waits at ">" again.
        s.newline();
        if (mayEnd(ledger)) break;
    }
    s.printLine("F3");
    s.newline();
    return ErrorAnswer::End;
}

void armErrorScreen(Ledger& ledger) {
    ledger.machine.setErrorHandler(
        [&ledger](const RunError& error, int placeNumber) { return handleRunError(ledger, error, placeNumber); });
}

}  // namespace gestiva::ledger
