// SPDX-License-Identifier: GPL-3.0-or-later
// The range of months of the annual functions, its walk in year segments
// and the year scan of a segment as the annual functions have it.

#include "ledger/year_range.h"

#include <vector>

#include "common/calendar_year.h"
#include "common/console.h"
#include "common/numbers.h"
#include "common/typed_year.h"
#include "ledger/answer.h"
#include "ledger/error_screen.h"
#include "ledger/places.h"

namespace gestiva::ledger {

namespace {

// The highest year three digits can name; the dialogue refuses larger ones and yearDigits raises
// an error for them.
constexpr int LastYear = 999;

// A typed number taken as a whole number (halves to even); no number is 0.
long long typedWhole(const std::string& text) { return roundWhole(numberValue(text)); }

// A typed year: its three digits, or the whole year ("2026" is 26).
long long typedYear(const std::string& text) {
    const std::optional<std::string> digits = threeDigitsOfWholeYear(text);
    return typedWhole(digits ? *digits : text);
}

// A default taken for an empty answer is shown after the prompt.
void echoDefault(TextScreen& s, int value) {
    s.foreground(colour::BrightWhite);
    s.print(plainNumber(value));
    s.foreground(colour::LightGrey);
}

// The print question: one key, echoed; a key that is neither yes nor no
// shows an "N" after it, since it means no.
bool askPrinting(Machine& m) {
    TextScreen& s = m.screen();
    s.foreground(colour::LightGrey);
    s.print("Stampo (S/N) ? ");
    const Key key = m.waitKey();
    // A key that is no character becomes 0, which is neither echoed nor taken as yes.
    const char ch = key.isChar() ? static_cast<char>(key.ch) : '\0';
    s.foreground(colour::BrightWhite);
    // Control codes such as Enter are not printed. The cast keeps characters from 128 up from
    // counting as negative where char is signed.
    if (static_cast<unsigned char>(ch) >= 32) s.print(std::string(1, ch));
    const bool yes = ch == 'S' || ch == 's';
    // Enter shows "N" and "x" shows "xN", while a typed "n" stands alone.
    if (!yes && ch != 'N' && ch != 'n') s.print("N");
    s.foreground(colour::LightGrey);
    s.newline();
    s.newline();
    s.newline();
    return yes;
}

}  // namespace

int monthsInRange(const YearRange& range) {
    // From month 11 of year 25 to month 2 of year 26: 1 * 12 + (2 - 11) + 1 = 4 months. The count
    // is positive only when the end is not before the start.
    return (range.endYear - range.startYear) * 12 + (range.endMonth - range.startMonth) + 1;
}

std::optional<YearRange> askYearRange(Ledger& ledger) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    YearRange range;
    range.printing = askPrinting(m);

    s.print("Anno di partenza (3 cifre) => ");
    const std::string startYear = readAnswer(m, false);
    // The start year is the one question without a default: an empty answer cancels the dialogue.
    if (startYear.empty()) return std::nullopt;
    const long long start = typedYear(startYear);
    // The range is tested on the long long, before the value is narrowed to int.
    if (start < 0 || start > LastYear) return std::nullopt;
    range.startYear = static_cast<int>(start);
    s.newline();

    s.print("Mese di partenza (2 cifre, [ENTER] per 1) => ");
    const std::string startMonth = readAnswer(m, true);
    long long month = typedWhole(startMonth);
    // An empty answer, a text without a number and a typed 0 all come out as 0 and mean month 1.
    // Only the empty answer has the default echoed below.
    if (month == 0) month = 1;
    if (month < 1 || month > 12) return std::nullopt;
    range.startMonth = static_cast<int>(month);
    if (startMonth.empty()) echoDefault(s, range.startMonth);
    s.newline();
    s.newline();
    s.newline();

    s.print("Anno di arrivo (3 cifre, [ENTER] per anno prec.) => ");
    const std::string endYear = readAnswer(m, true);
    // Only an empty answer takes the start year. A typed 0 is year 0 here, unlike the months,
    // where 0 stands for the default.
    const long long end = endYear.empty() ? range.startYear : typedYear(endYear);
    if (end < 0 || end > LastYear) return std::nullopt;
    range.endYear = static_cast<int>(end);
    if (endYear.empty()) echoDefault(s, range.endYear);
    s.newline();
    s.newline();

    s.print("Mese di arrivo (2 cifre, [ENTER] per 12) => ");
    const std::string endMonth = readAnswer(m, true);
    month = typedWhole(endMonth);
    if (month == 0) month = 12;
    if (month < 1 || month > 12) return std::nullopt;
    range.endMonth = static_cast<int>(month);
    if (endMonth.empty()) echoDefault(s, range.endMonth);
    s.newline();
    s.newline();
    s.newline();

    // The months are compared only within one year, so 11 of year 25 to 2 of year 26 passes. The
    // same month at both ends is a range of one month.
    if (range.endYear < range.startYear || (range.endYear == range.startYear && range.endMonth < range.startMonth)) {
        s.foreground(colour::LightCyan);
        s.print("Immessi parametri errati");
        s.foreground(colour::LightGrey);
        s.newline();
        keyPause(m);
        return std::nullopt;
    }
    return range;
}

// Expects an end not before the start, as askYearRange ensures. Month 10 of year 24 to month 3 of
// year 26 gives (24, 10, 12), (25, 1, 12) and (26, 1, 3).
void walkYearRange(const YearRange& range, const YearSegmentReader& reader) {
    // A single year needs its own call: the two calls at the end would split months 3 to 5 into 3
    // to 12 and 1 to 5 of the same year.
    if (range.startYear == range.endYear) {
        reader(range.startYear, range.startMonth, range.endMonth);
        return;
    }
    reader(range.startYear, range.startMonth, 12);
    for (int year = range.startYear + 1; year < range.endYear; ++year) reader(year, 1, 12);
    reader(range.endYear, 1, range.endMonth);
}

std::string yearDigits(int year) {
    if (year < 0 || year > LastYear) raise(err::BadIndex, "year " + std::to_string(year));
    return yearDigitsText(year);
}

std::string monthFileName(int year, int month) {
    if (month < 1 || month > 12) raise(err::BadIndex, "month " + std::to_string(month));
    // The qualifier is needed, since the function of the same name in this namespace hides the
    // common one. The year is checked by yearDigits.
    return gestiva::monthFileName(yearDigits(year), std::to_string(month));
}

std::vector<YearScanMonth> segmentMonths(int year, int firstMonth, int lastMonth) {
    return monthsOfYear(yearDigits(year), firstMonth, lastMonth);
}

// The hooks keep references to the ledger and the report, so both have to outlive the scan that
// uses them.
YearScanHooks segmentHooks(Ledger& ledger, LedgerReport& report, std::function<void(const YearScanMonth&)> found) {
    YearScanHooks hooks;
    hooks.openPlace = place::YearScanOpenMonthFile;
    hooks.readPlace = place::YearScan;
    hooks.looking = [&ledger](const YearScanMonth& month) {
        // The name is set while the month is only being looked for, so a missing file leaves its
        // name here too.
        ledger.month.fileName = month.name;
        ledger.month.operations.clearDates();
    };
    hooks.found = std::move(found);
    hooks.damaged = [&ledger, &report](const YearScanMonth& month) {
        reportDamagedMonthFile(ledger, report, month.name);
    };
    return hooks;
}

void reportDamagedMonthFile(Ledger& ledger, LedgerReport& report, const std::string& name) {
    Machine& m = ledger.machine;
    TextScreen& s = m.screen();
    // Tested first because ending a line with nothing pending would put an empty line on the
    // printer.
    if (!report.output().pendingLine().empty()) report.printerEndLine();
    s.newline();
    s.newline();
    s.foreground(colour::LightCyan);
    s.printLine("Il file " + name + " e' sciupato");
    s.foreground(colour::LightGrey);
    keyPause(m);
    s.newline();
    // Without a name the title screen shows no star for a month in memory.
    ledger.month.fileName.clear();
    slot(ledger, 0).date = 0;
}

}  // namespace gestiva::ledger
