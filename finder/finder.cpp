// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finder.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "common/file_failure.h"
#include "common/month_file.h"
#include "common/numbers.h"
#include "common/typed_year.h"
#include "finder/typed_number.h"

namespace gestiva::finder {
namespace {

constexpr int NumbersPerRow = 4;

// The month as typed (1 to 12), or nothing when the user gave none.
std::optional<std::string> askMonth(Machine& m) {
    for (;;) {
        m.screen().print("Mese (numero) => ");
        std::string text = readTypedLine(m, false);
        if (text.empty()) return std::nullopt;  // also a lone blank: the field drops it
        const float value = numberValue(text);
        if (value >= 1.0f && value <= 12.0f) return text;
        m.screen().cursorUp();
    }
}

// The year as typed (three characters, or the whole year made its three
// digits), or nothing when the user gave none.
std::optional<std::string> askYear(Machine& m) {
    for (;;) {
        m.screen().print("Anno (3 cfr)  => ");
        std::string text = readTypedLine(m, false);
        if (text.empty()) return std::nullopt;
        // The whole year ("1992") stands for its three digits.
        if (const std::optional<std::string> digits = threeDigitsOfWholeYear(text)) return *digits;
        if (text.size() == 3) return text;
        m.screen().cursorUp();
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

// No error screen: a failure not handled here (a disk that cannot be read,
// a file that ends inside its results) ends the program, and the program
// runner gives the final report of its failure number.
int run(Machine& m) {
    TextScreen& screen = m.screen();
    if (screen.columns() != 80) screen.setColumns(80);
    screen.newline();

    const std::optional<std::string> month = askMonth(m);
    if (!month) {
        screen.newline();
        return 0;
    }
    const std::optional<std::string> year = askYear(m);
    if (!year) {
        screen.newline();
        return 0;
    }
    const std::string name = monthFileName(*year, *month);

    screen.print("Saldo iniziale => ");
    const float openingBalance = readTypedNumber(m);

    screen.newline();
    screen.print("Sto cercando " + name + "... ");
    if (!m.disk().exists(name)) {
        screen.printLine("File non trovato.");
        return 0;
    }
    MonthFileReader in = MonthFileReader::open(m, name);
    screen.printLine("Trovato.");
    if (in.holdsNoData()) {
        screen.newline();
        screen.printLine("Il file e' sciupato");
        screen.newline();
        return 0;
    }

    // A file that ends inside its results: its name goes with the failure.
    onFile(name, [&] {
        for (std::size_t n = 0; n < MonthResultCount; ++n) in.number();
    });
    if (const std::optional<long long> rows = findOpeningGroup(in, openingBalance))
        screen.printLine("NX = " + plainNumber(*rows));
    screen.newline();
    return 0;
}

}  // namespace gestiva::finder
