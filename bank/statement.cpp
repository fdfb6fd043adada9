// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/statement.h"

#include "common/bank_interest.h"
#include "common/bank_numbers.h"
#include "common/bank_statement_row_text.h"
#include "common/bank_summary_text.h"
#include "bank/places.h"
#include "bank/statement_rows.h"
#include "common/report.h"
#include "platform/machine.h"

namespace gestiva::bank {

namespace {

std::string cut(const std::string& text, std::size_t width) {
    return text.size() > width ? text.substr(0, width) : text;
}

// The statement's printer: the line built field after field. Each output
// that reaches the printer is a send step of the error screen (REPEAT
// sends it again, CONT gives it up, MENU' leaves the statement).
class StatementPrinter {
public:
    StatementPrinter(Machine& m, bool on) : out_(m, place::StatementPrinter) { out_.setPrinting(on); }

    void piece(const std::string& text) { out_.printerPiece(text); }
    void endLine() { out_.printerEndLine(); }
    void line(const std::string& text) { out_.printerLine(text); }
    void tab(int column) { out_.printerTab(column); }
    void finish() { out_.finish(); }

private:
    ReportOutput out_;
};

struct Choices {
    std::optional<float> taxPercent;  // typed at the tax prompt; none for Enter
    bool print = false;
    bool partialTotals = true;
    bool totalsBeside = false;
};

// The questions before the statement; they change nothing in the account.
Choices askChoices(BankConsole& c, float taxPercent) {
    Choices ch;
    c.line();
    c.print("Ritenuta fiscale (" + longNumber(taxPercent) + " ) ");
    std::string reply = c.readNumberLine();
    if (!textItem(reply).empty()) ch.taxPercent = numberItem(reply);
    c.line();
    c.print("Stampo (S/N) ? ");
    std::uint8_t key = c.waitCharEchoed();
    ch.print = key == 'S' || key == 's';
    c.line();
    for (;;) {
        c.print("Totali parziali (S/N) ? ");
        key = c.waitCharEchoed();
        if (key == 'N' || key == 'n') {
            ch.partialTotals = false;
            break;
        }
        if (key == 'S' || key == 's') break;
        c.up();
    }
    if (ch.print && ch.partialTotals) {
        c.line();
        c.print("colonna totali Sotto o Accanto (S/A) ? ");
        key = c.waitCharEchoed();
        ch.totalsBeside = key == 'A' || key == 'a';
    }
    c.line();
    c.line("Premi <STOP> per interrompere lo scorrimento");
    c.line();
    return ch;
}

// Where the statement's fields stand, on the screen and on paper side by
// side: a screen column is where the cursor is placed; a paper column is
// reached with blanks. On paper a movement row is built field after field
// (Flow: the field follows the one before it), so that only its numbers
// and the balance beside them stand at columns of their own there. On the
// screen a movement row is the statement row that importa's trial list
// shows too, its columns those of the shared row layout.
struct Place {
    int screen;
    int paper;
};
constexpr int Flow = 0;
constexpr int None = -1;

// clang-format off
//                                  screen                     paper
constexpr Place DescriptionAt     = {row_column::Description,   Flow};  // after the date, cut to 6 on paper
constexpr Place SideAt            = {row_column::Side,          Flow};  // after the description, cut to 20
constexpr Place CapitalAt         = {row_column::Capital,       Flow};  // after the side and a blank
constexpr Place ValueDateAt       = {row_column::ValueDate,     Flow};
constexpr Place DaysAt            = {row_column::Days,          Flow};
constexpr Place DebitNumbersAt    = {row_column::DebitNumbers,    53};
constexpr Place CreditNumbersAt   = {row_column::CreditNumbers,   66};
constexpr Place BalanceBesideAt   = {None,                        80};  // only with the totals beside
constexpr Place BalanceRuleAt     = {30,                          30};  // "------------" under a movement
constexpr Place BalanceSideAt     = {26,                          26};
constexpr Place BalanceAmountAt   = {29,                        Flow};  // after the side and a blank
constexpr Place DebitTotalRuleAt  = {54,                          55};
constexpr Place CreditTotalRuleAt = {68,                        Flow};  // two blanks after the debit rule
constexpr Place DebitTotalAt      = {53,                          53};
constexpr Place CreditTotalAt     = {66,                          66};
// clang-format on
constexpr const char* BalanceRule = "------------";
constexpr const char* DebitTotalRule = "------------";  // on paper one dash shorter
constexpr const char* PaperDebitTotalRule = "-----------";
constexpr const char* CreditTotalRule = "------------";

// The statement's one layout: each of its parts written on the screen and,
// with the print flag on, on paper, in the order the two are written, so
// that a printer failure stops the statement where it stands.
class StatementLayout {
public:
    StatementLayout(BankConsole& c, StatementPrinter& paper) : c_(c), paper_(paper) {}

    void heads(const StatementHead& head, const std::string& stampDate, const std::string& stampTime,
               bool totalsBeside) {
        paper_.line("");
        paper_.line(" D a t a " + stampDate + " T e m p o " + stampTime);
        paper_.line("");
        paper_.line("");
        paper_.line("");
        paper_.line("MODULO:");
        paper_.line(std::string(79, '-'));
        paper_.line("");
        const std::string rateLine = "Chiusura 31/12   Tasso " + longNumber(head.rate) + " %";
        c_.line(rateLine);
        paper_.piece(rateLine);
        if (head.accountNumber && head.year) paper_.piece("     N.C/C " + *head.accountNumber + "  Anno " + *head.year);
        paper_.endLine();
        c_.line();
        paper_.line("");
        for (const std::string& title : statementColumnTitles()) c_.line(title);
        c_.dashes();
        if (totalsBeside) paper_.piece("\x1bM");
        for (const std::string& title : statementPaperColumnTitles()) paper_.line(title);
        paper_.piece(std::string(79, '-'));
    }

    void row(const StatementRow& row, bool totalsBeside) {
        switch (row.kind) {
            case StatementRowKind::Movement:
                screenMovement(row.fields);
                paperMovement(row.fields, totalsBeside);
                return;
            case StatementRowKind::RunningBalance: runningBalance(row.fields); return;
            case StatementRowKind::Gap: c_.line(); return;
            case StatementRowKind::MovementsEnd:
                c_.line();
                paper_.endLine();
                return;
        }
    }

    void totals(float debitTotal, float creditTotal) {
        c_.line();
        screenAt(DebitTotalRuleAt, DebitTotalRule);
        screenAt(CreditTotalRuleAt, CreditTotalRule);
        c_.line();
        screenAt(DebitTotalAt, formatPicture(NumbersPicture, debitTotal));
        screenAt(CreditTotalAt, formatPicture(NumbersPicture, creditTotal));
        c_.line();
        paper_.endLine();
        paperAt(DebitTotalRuleAt, PaperDebitTotalRule);
        paperAt(CreditTotalRuleAt, std::string("  ") + CreditTotalRule);
        paper_.endLine();
        paperAt(DebitTotalAt, formatPicture(NumbersPicture, debitTotal));
        paperAt(CreditTotalAt, formatPicture(NumbersPicture, creditTotal));
        paper_.endLine();
    }

    void summary(const StatementSummary& s) {
        const std::string interest = interestSummaryLine(s.interestLabel, s.grossInterest);
        c_.line();
        c_.line(interest);
        paper_.endLine();
        paper_.line(interest);
        if (s.taxStated) {
            const std::string tax = taxSummaryLine(s.taxPercent, s.taxAmount, s.netInterest);
            c_.line(tax);
            paper_.line(tax);
        }
        const std::string result = resultSummaryLine(s.result);
        c_.line(result);
        paper_.line(result);
        c_.line();
        paper_.endLine();
        paper_.endLine();
    }

private:
    void screenAt(Place place, const std::string& text) {
        c_.at(place.screen);
        c_.print(text);
    }
    // A field at its paper column, or after the one before it (Flow).
    void paperAt(Place place, const std::string& text) {
        if (place.paper != Flow) paper_.tab(place.paper);
        paper_.piece(text);
    }

    // The date where the cursor stands, the other fields at their columns.
    void screenMovement(const Movement& m) {
        const StatementRowText row = statementRowText(m);
        c_.print(row.date);
        for (const StatementField& f : row.fields) {
            c_.at(f.column);
            c_.print(f.text);
        }
        if (c_.screen().cursorColumn() != 80) c_.line();
    }

    void paperMovement(const Movement& m, bool beside) {
        paper_.endLine();
        paperAt(DescriptionAt, cut(m.dateText + "   ", 6) + cut(m.description + std::string(19, ' '), 20));
        paperAt(SideAt, m.side);
        paperAt(CapitalAt, m.capital != 0 ? " " + formatPicture(CapitalPicture, m.capital) : " ");
        paperAt(ValueDateAt, m.valueDay != 0 || m.valueMonth != 0 ? " " + valueDateText(m) + " " : std::string(7, ' '));
        paperAt(DaysAt, m.days != 0 ? inChars(m.days, 3) : std::string(3, ' '));
        // The numbers in their column, each followed by the balance when the
        // totals stand beside the rows.
        const auto numbersAt = [&](Place place, float numbers) {
            if (numbers == 0) return;
            paperAt(place, formatPicture(NumbersPicture, numbers));
            if (beside) paperAt(BalanceBesideAt, m.balanceSide + " " + formatPicture(CapitalPicture, m.balanceAmount));
        };
        numbersAt(DebitNumbersAt, m.debitNumbers);
        numbersAt(CreditNumbersAt, m.creditNumbers);
    }

    void runningBalance(const Movement& m) {
        screenAt(BalanceRuleAt, BalanceRule);
        c_.line();
        screenAt(BalanceSideAt, m.balanceSide + " ");
        screenAt(BalanceAmountAt, formatPicture(CapitalPicture, m.balanceAmount));
        c_.line();
        paper_.endLine();
        paperAt(BalanceRuleAt, BalanceRule);
        paper_.endLine();
        paperAt(BalanceSideAt, m.balanceSide + " ");
        paperAt(BalanceAmountAt, formatPicture(CapitalPicture, m.balanceAmount));
        paper_.endLine();
    }

    BankConsole& c_;
    StatementPrinter& paper_;
};

// The statement of the account as it stands, on the screen and, with the
// print flag on, on paper: everything up to the summary. It reads the
// account and changes nothing in it.
void reportStatement(BankConsole& c, StatementLayout& layout, const BankAccount& a, const Choices& ch) {
    layout.heads(statementHead(a), a.stampDate, a.stampTime, ch.totalsBeside);
    const StatementBody body = statementBody(a, {ch.partialTotals, ch.totalsBeside});
    for (const StatementRow& row : body.rows) layout.row(row, ch.totalsBeside);
    layout.totals(body.debitTotal, body.creditTotal);
    c.line("PREMI UN TASTO");
    c.keyPause();
    if (body.summary) layout.summary(*body.summary);
}

// A tax percentage typed at the statement's prompt is applied as the
// interest calculation applies it: the interest is worked out again at it,
// so that the statement, the prompts that follow and the next save all
// state the same rate and the same figures.
void applyTaxPercent(BankProgram& p, float taxPercent) {
    BankAccount& a = p.account;
    if (a.appliedTaxPercent == taxPercent && a.taxPercent == taxPercent) return;
    // As at the interest calculation's own prompt, the typed value is the
    // account's from here on; the calculation checks the closing rows
    // before it changes anything.
    a.taxPercent = taxPercent;
    p.machine.step(place::Interest, [&] {
        calculateInterest(a);
        // The figures are no longer those of the file: leaving asks first.
        a.unsaved = true;
    });
}

}  // namespace

void showStatement(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.heading(" V  I  S  U  A  L  I  Z  Z  A   &   S  T  A  M  P  A");
    if (!holdsMovements(a)) {
        c.line();
        c.nothingInMemory();
        return;
    }
    const Choices ch = askChoices(c, a.taxPercent);
    if (ch.taxPercent) applyTaxPercent(p, *ch.taxPercent);
    StatementPrinter paper(p.machine, ch.print);
    StatementLayout layout(c, paper);
    // The heads state the time the statement starts, the last lines on
    // paper the time it ends; the main screen then shows the end's.
    stampAccount(a, p.machine.clock().now());
    // The elapsed counter counts fiftieths of a second of real time.
    const double started = p.machine.clock().seconds();
    reportStatement(c, layout, a, ch);
    stampAccount(a, p.machine.clock().now());
    const float elapsed = static_cast<float>((p.machine.clock().seconds() - started) * 50.0);
    paper.line(" D a t a  " + a.stampDate + "    T e m p o " + a.stampTime + "    C r o n " +
               formatPicture("###.##", static_cast<float>(static_cast<double>(elapsed) / 50.0)));
    paper.line("");
    paper.line("Fine!");
    paper.line("");
    paper.finish();
    c.closingPause();
}

}  // namespace gestiva::bank
