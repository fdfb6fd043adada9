// The ledger's error screen: the failure number and the place of the
// failing step, an Italian explanation for the common disk failures, and
// the three answers F1 (retry), F2 (title screen), F3 (end).

#include "ledger/error_screen.h"

#include <array>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "ledger/places.h"
#include "ledger/program.h"

namespace gestiva::ledger {

namespace {

struct FailureMessage {
    int number;
    std::string_view text;
};

// Looked up in this order; the first row with the failure's number gives
// its explanation.
constexpr std::array<FailureMessage, 7> failureMessages{{
    {68, "Chiedi di usare un dispositivo che non hai"},
    {64, "Il nome del file non e' corretto"},
    {61, "Sul dischetto non c'e' piu' spazio libero"},
    {71, "Non trovo il dischetto nel drive"},
    {70, "Il dischetto ha la protezione inserita"},
    {53, "Il file non e' su questo dischetto"},
    {7, "Non ho piu' memoria libera"},
}};

// Once the error screen has been shown, F1, F2 and F3 type these
// characters at every prompt for the rest of the run.
constexpr char retryKey = '\xAC';
constexpr char menuKey = '\xAB';
constexpr char endKey = '\xEF';

// The failures that pass without the error screen, by the step that met
// them. Returns true when the failure was handled here.
bool passesQuietly(Ledger& ledger, int number, int placeNumber) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    const bool quiet = (placeNumber == place::LoadDirectoryListing && number == err::FileNotFound) ||
                       (placeNumber == place::YearScanOpenMonthFile && number == err::FileNotFound);
    if (quiet) {
        ledger.quietFailure = number;
        return true;
    }
    if (placeNumber == place::MonthEndGraphics) {
        s.newline();
        s.foreground(11);
        s.printLine("Questo sistema non dispone di una scheda video VGA !!!");
        s.foreground(7);
        s.newline();
        keyPause(m);
        ledger.quietFailure = number;
        return true;
    }
    return false;
}

}  // namespace

ErrorAnswer handleRunError(Ledger& ledger, const RunError& error, int placeNumber) {
    const int number = error.number();
    if (passesQuietly(ledger, number, placeNumber)) return ErrorAnswer::Continue;

    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    m.setFunctionKeyText(1, std::string(1, retryKey));
    m.setFunctionKeyText(2, std::string(1, menuKey));
    m.setFunctionKeyText(3, std::string(1, endKey));

    s.newline();
    s.printLine("Errore n." + plainNumber(number) + " alla linea" + plainNumber(placeNumber));
    // A month file that could not be opened for loading: its name is
    // forgotten (the operations in memory stay).
    if (placeNumber == place::LoadOpenFile && number == err::FileNotFound) ledger.month.fileName.clear();
    for (const FailureMessage& message : failureMessages) {
        if (message.number == number) {
            s.printLine(message.text);
            break;
        }
    }
    s.printLine("Immetti [F1] Riprovare   [F2] Menu'      [F3] Exit");
    for (;;) {
        s.print(">");
        const Key key = m.waitKey();
        if (key.isChar(static_cast<std::uint8_t>(retryKey))) {
            s.printLine("F1");
            m.busyPause(500);
            return ErrorAnswer::Retry;
        }
        if (key.isChar(static_cast<std::uint8_t>(menuKey))) {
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
