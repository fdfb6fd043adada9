// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/correction.h"

#include <cmath>

#include "common/bank_day_count.h"
#include "bank/entry.h"
#include "common/bank_interest.h"
#include "bank/interest_dialogue.h"
#include "common/bank_numbers.h"
#include "bank/places.h"
#include "platform/machine.h"

namespace gestiva::bank {

float listedValue(const Movement& m) {
    if (m.side == "D") return m.capital;
    if (m.side == "A") return -m.capital;
    return 0;
}

namespace {

std::string fitted(const std::string& text, std::size_t width) {
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

float wholeValue(float v) { return std::isfinite(v) ? std::nearbyint(v) : v; }

// Lists rows 1 to closingRow; a key pressed meanwhile stops the listing.
// Returns the row it stopped at, or 0.
int listRows(BankProgram& p) {
    BankConsole& c = p.console;
    const int closingRow = wholeNumber(p.account.closingRow);
    for (int r = 1; r <= closingRow; ++r) {
        const Movement& m = p.account.row(r);
        c.print(formatPicture("###", static_cast<float>(r)) + "  " + fitted(m.description, 20));
        c.line(formatPicture("+#########,.##", listedValue(m)));
        if (p.machine.pollKey()) return r;
    }
    return 0;
}

// "label value >" then "? " and the reply's first item.
std::string ask(BankConsole& c, const std::string& prompt) {
    c.print(prompt + " >");
    return c.readLine();
}

void keepOrReplace(std::string& field, const std::string& typed) {
    if (!typed.empty()) field = typed;
}

void correctRow(BankProgram& p, int r) {
    BankConsole& c = p.console;
    Movement& m = p.account.row(r);
    p.account.unsaved = true;
    c.line();
    c.line("  ------------>" + longNumber(static_cast<float>(r)) + " <------------");
    c.line();
    // Enter keeps a field as it is; a typed value replaces it.
    keepOrReplace(m.dateText, textItem(ask(c, "Data " + m.dateText)));
    keepOrReplace(m.description, textItem(ask(c, "Note " + m.description)));
    const std::string side = textItem(ask(c, "Segno " + m.side));
    if (!side.empty()) m.side = normalSide(side);
    if (m.side != "D" && m.side != "A") m.side = "*";  // a side of neither kind: a note row
    c.print("Capitale " + longNumber(m.capital) + " >");
    std::string capital = c.readNumberLine();
    if (!textItem(capital).empty()) m.capital = numberItem(capital);
    const std::string date =
        valueDateMended(ask(c, "Valuta (giorni,mesi) " + longNumber(m.valueDay) + "/" + longNumber(m.valueMonth)));
    if (!textItem(date, 0).empty() && !textItem(date, 1).empty()) {
        // Day and month are whole numbers; a typed fraction is rounded.
        m.valueDay = wholeValue(numberItem(date, 0));
        m.valueMonth = wholeValue(numberItem(date, 1));
    }
    // The day count of a note row would be thrown away: it is not made.
    if (m.side == "*")
        makeNoteRow(m);
    else
        m.days = dayCount(m.valueDay, m.valueMonth);
    c.line("Giorni " + longNumber(m.days));
    setMovementNumbers(m);
}

}  // namespace

void correctMovements(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.heading("  C  O  R  R  E  G  G  E");
    if (!holdsMovements(a)) {
        c.line();
        c.nothingInMemory();
        return;
    }
    c.line();
    c.line("  N. Note                      Capitale");
    c.line(std::string(39, '-'));
    const int closingRow = wholeNumber(a.closingRow);
    const int stoppedAt = listRows(p);
    int first = 0;
    int last = 0;
    if (stoppedAt != 0) {
        first = stoppedAt;
        last = closingRow;
        a.entryStart = static_cast<float>(first);
        a.endRow = static_cast<float>(last);
    } else {
        c.line();
        c.line();
        c.print("Inizio ");
        a.entryStart = wholeValue(numberItem(c.readLine()));
        c.line();
        c.print("Fine ");
        std::string reply = c.readLine();
        a.endRow = wholeValue(numberItem(reply));
        if (a.entryStart > a.endRow || textItem(reply).empty()) a.endRow = a.entryStart;
        // A start row below 0 names no row: nothing is corrected.
        if ((a.entryStart == 0 && a.endRow == 0) || a.entryStart < 0) {
            c.closingPause();
            return;
        }
        if (a.endRow > static_cast<float>(closingRow)) a.endRow = static_cast<float>(closingRow);
        // A start row past the closing row corrects no row.
        first = a.entryStart > a.endRow ? closingRow + 1 : wholeNumber(a.entryStart);
        last = wholeNumber(a.endRow);
    }
    for (int r = first; r <= last; ++r) p.machine.step(place::CorrectionRow, [&] { correctRow(p, r); });
    c.line();
    c.line();
    runInterestCalculation(p);
    c.closingPause();
}

}  // namespace gestiva::bank
