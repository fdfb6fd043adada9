// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/entry.h"

#include <cmath>

#include "common/bank_day_count.h"
#include "common/bank_interest.h"
#include "bank/interest_dialogue.h"
#include "common/bank_numbers.h"
#include "bank/places.h"
#include "platform/machine.h"

namespace gestiva::bank {

// Fills the account's table one movement at a time, either in a new table or from the closing row
// of an account in memory. enterMovements prepares the table and the start row, entryLoop calls
// enterRow for each row until an empty date or a full table sets closingRow, and the interest is
// calculated last, over what was entered. A side that is neither debit nor credit passes through
// normalSide unchanged, so callers test the result. Fields share one screen row: each step ends
// the line, and the next moves up again.
std::string normalSide(const std::string& typed) {
    if (typed == "d" || typed == "+") return "D";
    if (typed == "a" || typed == "-") return "A";
    return typed;
}

namespace {

// Reads a field at `column` of the current row: up a row, "? " there.
std::string readAt(BankConsole& c, int column) {
    // Counts on the previous step having ended its line, so that one row up is the movement's own
    // row.
    c.up();
    c.at(column);
    return c.readLine();
}

// Prints a field's final form at `column` over what was typed.
void showAt(BankConsole& c, int column, const std::string& text) {
    // The reply was typed two cells further right, after "? ", so callers add blanks to cover its
    // end: a date "12/3" typed in columns 3 to 6 is shown in 1 to 4, with blanks up to 8.
    c.up();
    c.at(column);
    c.line(text);
}

std::string twoChars(float value) { return inChars(value, 2); }

// EmptyDate means that no movement was made of the row; entryLoop then takes it as the closing
// row.
enum class RowOutcome { Entered, EmptyDate };

RowOutcome enterRow(BankProgram& p, int r) {
    BankConsole& c = p.console;
    Movement& m = p.account.row(r);
    // Row 1 is the opening balance: its date and description are fixed, and the line is ended so
    // that the first readAt can move up to it.
    if (r == 1) {
        m.dateText = "1/1";
        m.description = "Ns.resid. CRED/DEB";
        c.line();
    } else {
        m.dateText.clear();
        c.at(1);
        m.dateText = textItem(c.readLine());
        showAt(c, 1, m.dateText + "    ");
        if (m.dateText.empty()) return RowOutcome::EmptyDate;
        m.description = textItem(readAt(c, 6));
        showAt(c, 6, " " + m.description + "   ");
    }

    for (;;) {
        std::string typed = textItem(readAt(c, 26));
        showAt(c, 26, typed + "  ");
        m.side = normalSide(typed);
        if (m.side == "D" || m.side == "A") break;
        // The opening balance is asked until its side is D or A. Any other row without such a
        // side, an empty reply included, becomes a note row at once, with no capital or value date
        // asked.
        if (r != 1) {
            makeNoteRow(m);
            c.line();
            return RowOutcome::Entered;
        }
    }

    for (;;) {
        c.up();
        c.at(29);
        m.capital = numberItem(c.readNumberLine());
        c.up();
        c.at(29);
        // The picture is 12 characters wide, but "? " and the reply may take more, so 20 cells are
        // cleared first.
        c.print(std::string(20, ' '));
        c.at(29);
        c.line(formatPicture("########,.##", m.capital));
        // The opening balance has its own acceptance test. A refused amount stays on show until
        // the next pass moves up and reads over it.
        if (r == 1 ? isAcceptedOpeningBalance(m.capital) : isAcceptedCapital(m.capital)) break;
    }

    if (r == 1) {
        m.valueDay = 1;
        m.valueMonth = 1;
    } else {
        for (;;) {
            const std::string reply = valueDateMended(readAt(c, 43));
            // "15/3" has become "15,3" by now, giving day 15 and month 3. A reply of "15" alone
            // has no second item, so its month is 0.
            m.valueDay = numberItem(reply, 0);
            m.valueMonth = numberItem(reply, 1);
            showAt(c, 42, twoChars(m.valueDay) + "/" + twoChars(m.valueMonth) + "    ");
            if (isValidValueDate(m.valueDay, m.valueMonth)) break;
        }
    }

    m.days = dayCount(m.valueDay, m.valueMonth);
    showAt(c, 49, formatPicture("###", m.days));

    // Works from the row alone, so side, capital and days have to be stored before this call.
    setMovementNumbers(m);
    c.up();
    if (m.side == "D") {
        c.at(53);
        c.print(formatPicture("########", toSingle(static_cast<double>(m.debitNumbers) / 1000.0)));
    } else {
        c.at(66);
        c.print(formatPicture("########", toSingle(static_cast<double>(m.creditNumbers) / 1000.0)));
    }
    if (c.screen().cursorColumn() != 80) c.line();
    return RowOutcome::Entered;
}

// "Vuoi terminare l'immissione (S/N) ? ": true to end the entry.
bool askEnd(BankConsole& c, Machine& machine) {
    for (;;) {
        c.line();
        c.print("Vuoi terminare l'immissione (S/N) ? ");
        std::uint8_t key = c.waitCharEchoed();
        machine.busyPause(50);
        if (key == 'S' || key == 's') {
            c.bell();
            return true;
        }
        if (key == 'N' || key == 'n') return false;
        // The blank line and the question took two rows, so going up two asks again in the same
        // place.
        c.up(2);
    }
}

void entryLoop(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.line("DATA  OPERAZIONI         S    CAPITALE    VALUT GRN       N U M E R I  (/1000)");
    c.line(std::string(54, ' ') + "D A R E      A V E R E");
    c.dashes();
    // Leaves two rows free after the last possible movement for closing: with maxRows 100,
    // movements end at row 97 and the closing row is at most 98.
    const int lastRow = wholeNumber(a.maxRows) - 3;
    int r = wholeNumber(a.entryStart);
    while (r <= lastRow) {
        if (enterRow(p, r) == RowOutcome::Entered) {
            a.unsaved = true;
            ++r;
            continue;
        }
        a.closingRow = static_cast<float>(r);
        if (askEnd(c, p.machine)) return;
        // r has not moved, so after "N" the same row is asked again.
        a.entryStart = a.closingRow;
    }
    c.line("La memoria \x8A piena.");
    c.line();
    c.bell();
    // Also reached without entering anything, when a continued account already starts past
    // lastRow.
    a.closingRow = a.maxRows - 2;
}

// "Operazioni massime ": asked until the table can hold the opening
// balance and the closing rows.
float askMaxRows(BankConsole& c) {
    for (;;) {
        c.line("Non \x8A presente nessun file in memoria.");
        c.line();
        c.print("Operazioni massime ");
        float typed = numberItem(c.readNumberLine());
        // Rounded before the test, so the limit applies to the whole number. A NaN would fail the
        // comparison below and be asked again.
        float rows = std::isfinite(typed) ? std::nearbyint(typed) : typed;
        if (rows >= MinMaxRows) return rows;
        // Message, blank line and prompt take three rows; the next pass prints over them.
        c.up(3);
    }
}

}  // namespace

void enterMovements(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.heading("  I  M  M  E  T  T  E");
    if (!a.bankFileName.empty()) {
        c.line("Prosegui l'immissione dal punto " + longNumber(a.closingRow));
        a.entryStart = a.closingRow;
        c.line();
        c.line("PREMI UN TASTO");
        c.keyPause();
        c.line();
        if (a.maxRows == a.closingRow) {
            c.line();
            c.line("Non c'\x8A piu' memoria.");
            c.bell();
            c.closingPause();
            return;
        }
        Movement& start = a.row(a.entryStart);
        // The old closing row is the next to be filled. If the date is left empty at once,
        // enterRow returns before setting these, and the old numbers would still be there for the
        // interest calculation.
        start.debitNumbers = 0;
        start.creditNumbers = 0;
    } else {
        float rows = askMaxRows(c);
        p.machine.step(place::EntryTable, [&] { createTable(p.machine, a, rows); });
        // The step can come back without a table, and then there is no row to enter.
        if (!a.tableExists) return;
        c.line();
        a.entryStart = 1;
        c.line("Comincia con la rimanenza iniziale (se apri il c/c successivamente al 1/1,");
        c.line("immetti 0 come rimanenza iniziale).");
        c.line("Tieni presente anche che quando immetterai la rimanenza iniziale, il sistema");
        c.line("prima dell'importo ti chiedera' se e' a DARE (immetti D) o AVERE (immetti A).");
        c.line("Quando immetterai la data della valuta, inseriscila nel formato GIORNO,MESE");
        c.line();
        c.line("PREMI UN TASTO");
        c.keyPause();
        p.machine.busyPause(65);
        c.bell();
        c.clear();
    }
    entryLoop(p);
    runInterestCalculation(p);
    c.closingPause();
}

}  // namespace gestiva::bank
