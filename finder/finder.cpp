#include "finder/finder.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "common/month_file.h"
#include "common/numbers.h"
#include "finder/typed_number.h"
#include "summary/final_report.h"

namespace gestiva::finder {
namespace {

// Places of the steps, shown in the final report of a failure.
namespace place {
constexpr int Month = 10;
constexpr int Year = 20;
constexpr int Opening = 30;
constexpr int Open = 40;
constexpr int Results = 50;
constexpr int Search = 60;
}  // namespace place

constexpr const char* CursorUp = "\x1e";  // printed, the cursor goes one row up
constexpr int NumbersPerRow = 4;

// The month as typed (1 to 12), or nothing when the user gave none.
std::optional<std::string> askMonth(Machine& m) {
    for (;;) {
        m.screen().print("Mese (numero) => ");
        std::string text = readTypedLine(m, false);
        if (text.empty()) return std::nullopt;  // also a lone blank: the field drops it
        const float value = numberValue(text);
        if (value >= 1.0f && value <= 12.0f) return text;
        m.screen().print(CursorUp);
    }
}

// The year as typed (three characters), or nothing when the user gave none.
std::optional<std::string> askYear(Machine& m) {
    for (;;) {
        m.screen().print("Anno (3 cfr)  => ");
        std::string text = readTypedLine(m, false);
        if (text.empty()) return std::nullopt;
        if (text.size() == 3) return text;
        m.screen().print(CursorUp);
    }
}

std::optional<MonthFileReader> openMonthFile(Machine& m, const std::string& name) {
    try {
        return MonthFileReader::open(m, name);
    } catch (const RunError& e) {
        if (e.number() != err::FileNotFound) throw;
        return std::nullopt;
    }
}

// Walks the numbers after the results in groups of four: the position of
// the first group that begins with the opening balance, or nothing when the
// file ends first (also inside a group).
std::optional<long long> findOpeningGroup(MonthFileReader& in, float openingBalance) {
    for (long long group = 0;; ++group) {
        float first = 0.0f;
        for (int n = 0; n < NumbersPerRow; ++n) {
            if (in.atEnd()) return std::nullopt;
            const float value = in.number();
            if (n == 0) first = value;
        }
        if (first == openingBalance) return group;
    }
}

}  // namespace

int run(Machine& m) {
    TextScreen& screen = m.screen();
    armFinalReport(m);
    if (screen.columns() != 80) screen.setColumns(80);
    screen.newline();

    std::optional<std::string> month;
    m.step(place::Month, [&] { month = askMonth(m); });
    if (!month) {
        screen.newline();
        return 0;
    }
    std::optional<std::string> year;
    m.step(place::Year, [&] { year = askYear(m); });
    if (!year) {
        screen.newline();
        return 0;
    }
    const std::string name = monthFileName(*year, *month);

    float openingBalance = 0.0f;
    m.step(place::Opening, [&] {
        screen.print("Saldo iniziale => ");
        openingBalance = readTypedNumber(m);
    });

    screen.newline();
    screen.print("Sto cercando " + name + "... ");
    std::optional<MonthFileReader> in;
    m.step(place::Open, [&] { in = openMonthFile(m, name); });
    if (!in) {
        screen.printLine("File non trovato.");
        return 0;
    }
    screen.printLine("Trovato.");
    if (in->holdsNoData()) {
        screen.newline();
        screen.printLine("Il file e' sciupato");
        screen.newline();
        return 0;
    }

    m.step(place::Results, [&] {
        for (std::size_t n = 0; n < MonthResultCount; ++n) in->number();
    });
    std::optional<long long> group;
    m.step(place::Search, [&] { group = findOpeningGroup(*in, openingBalance); });
    if (group) screen.printLine("NX = " + plainNumber(*group));
    screen.newline();
    return 0;
}

}  // namespace gestiva::finder
