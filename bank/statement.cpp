// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/statement.h"

#include "common/bank_numbers.h"
#include "bank/places.h"
#include "common/report.h"
#include "platform/machine.h"

namespace gestiva::bank {

namespace {

constexpr const char* CapitalPicture = "#########,.##";
constexpr const char* NumbersPicture = "##########.##";

std::string cut(const std::string& text, std::size_t width) {
    return text.size() > width ? text.substr(0, width) : text;
}

// The statement's printer: the line built field after field, each output
// that reaches the printer run as one step of the error screen (REPEAT
// sends it again, CONT gives it up, MENU' leaves the statement).
class StatementPrinter {
public:
    StatementPrinter(Machine& m, bool on) : machine_(m), out_(m) { out_.setPrinting(on); }
    bool on() const { return out_.printing(); }

    void piece(const std::string& text) { out_.printerPiece(text); }
    void endLine() {
        guarded([&] { out_.printerEndLine(); });
    }
    void line(const std::string& text) {
        piece(text);
        endLine();
    }
    void tab(int column) {
        guarded([&] { out_.printerTab(column); });
    }
    void finish() {
        guarded([&] { out_.finish(); });
    }

private:
    template <class F>
    void guarded(F&& f) {
        sendAsStep(machine_, place::StatementPrinter, out_, f);
    }

    Machine& machine_;
    ReportOutput out_;
};

struct Choices {
    bool print = false;
    bool partialTotals = true;
    bool totalsBeside = false;
};

Choices askChoices(BankProgram& p) {
    BankConsole& c = p.console;
    Choices ch;
    c.line();
    c.print("Ritenuta fiscale (" + longNumber(p.account.taxPercent) + " ) ");
    std::string reply = c.readLine();
    if (!textItem(reply).empty()) p.account.taxPercent = numberItem(reply);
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

void heads(BankProgram& p, StatementPrinter& paper, const Choices& ch) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    paper.line("");
    paper.line(" D a t a " + a.stampDate + " T e m p o " + a.stampTime);
    paper.line("");
    paper.line("");
    paper.line("");
    paper.line("MODULO:");
    paper.line(std::string(79, '-'));
    paper.line("");
    const std::string rateLine = "Chiusura 31/12   Tasso " + longNumber(a.rate) + " %";
    c.line(rateLine);
    paper.piece(rateLine);
    if (!a.bankFilePath.empty() && a.bankFileName.size() >= 8)
        paper.piece("     N.C/C " + a.bankFileName.substr(1, 3) + "  Anno " + a.bankFileName.substr(4, 4));
    paper.endLine();
    c.line();
    paper.line("");
    c.line("DATA  OPERAZIONI          S   CAPITALE     VALUT GRN      N U M E R I");
    c.line(std::string(55, ' ') + "D A R E      A V E R E");
    c.dashes();
    if (ch.totalsBeside) paper.piece("\x1bM");
    paper.line("DATA  OPERAZIONI         S    CAPITALE   VALUT GRN         N U M E R I");
    paper.line(std::string(56, ' ') + "D A R E      A V E R E");
    paper.piece(std::string(79, '-'));
}

std::string valueDate(const Movement& m) { return inChars(m.valueDay, 2) + "/" + inChars(m.valueMonth, 2); }

void screenRow(BankConsole& c, const Movement& m) {
    c.print(m.dateText);
    c.at(7);
    c.print(m.description);
    c.at(26);
    c.print(m.side);
    if (m.capital != 0) {
        c.at(29);
        c.print(formatPicture(CapitalPicture, m.capital));
    }
    if (m.days != 0) {
        c.at(49);
        c.print(inChars(m.days, 3));
    }
    if (m.valueDay != 0 || m.valueMonth != 0) {
        c.at(43);
        c.print(valueDate(m));
    }
    if (m.debitNumbers != 0) {
        c.at(53);
        c.print(formatPicture(NumbersPicture, m.debitNumbers));
    }
    if (m.creditNumbers != 0) {
        c.at(66);
        c.print(formatPicture(NumbersPicture, m.creditNumbers));
    }
    if (c.screen().cursorColumn() != 80) c.line();
}

void paperRow(StatementPrinter& paper, const Movement& m, bool beside) {
    paper.endLine();
    paper.piece(cut(m.dateText + "   ", 6));
    paper.piece(cut(m.description + std::string(19, ' '), 20));
    paper.piece(m.side);
    paper.piece(" ");
    if (m.capital != 0) paper.piece(formatPicture(CapitalPicture, m.capital));
    paper.piece(" ");
    paper.piece(m.valueDay != 0 || m.valueMonth != 0 ? valueDate(m) + " " : std::string(6, ' '));
    paper.piece(m.days != 0 ? inChars(m.days, 3) : std::string(3, ' '));
    // The numbers in their column, each followed by the balance when the
    // totals stand beside the rows.
    const auto numbersAt = [&](int column, float numbers) {
        if (numbers == 0) return;
        paper.tab(column);
        paper.piece(formatPicture(NumbersPicture, numbers));
        if (beside) {
            paper.tab(80);
            paper.piece(m.balanceSide + " " + formatPicture(CapitalPicture, m.balanceAmount));
        }
    };
    numbersAt(53, m.debitNumbers);
    numbersAt(66, m.creditNumbers);
}

void partialTotal(BankConsole& c, StatementPrinter& paper, const Movement& m, bool movementRow) {
    if (!movementRow) {
        c.line();
        return;
    }
    c.at(30);
    c.line("------------");
    c.at(26);
    c.print(m.balanceSide + " ");
    c.at(29);
    c.line(formatPicture(CapitalPicture, m.balanceAmount));
    paper.endLine();
    paper.tab(30);
    paper.line("------------");
    paper.tab(26);
    paper.piece(m.balanceSide + " ");
    paper.line(formatPicture(CapitalPicture, m.balanceAmount));
}

void totalsAndSummary(BankProgram& p, StatementPrinter& paper) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.line();
    c.at(54);
    c.print("------------");
    c.at(68);
    c.line("------------");
    c.at(53);
    c.print(formatPicture(NumbersPicture, a.debitTotal));
    c.at(66);
    c.line(formatPicture(NumbersPicture, a.creditTotal));
    paper.endLine();
    paper.tab(55);
    paper.line("-----------  ------------");
    paper.tab(53);
    paper.piece(formatPicture(NumbersPicture, a.debitTotal));
    paper.tab(66);
    paper.line(formatPicture(NumbersPicture, a.creditTotal));
    c.line("PREMI UN TASTO");
    c.keyPause();
    if (a.grossInterest == 0) return;
    const std::string interest =
        a.row(static_cast<double>(a.closingRow) + 1).description + " = " + longNumber(a.grossInterest);
    c.line();
    c.line(interest);
    paper.endLine();
    paper.line(interest);
    // The tax is stated at the percentage it was computed with, whatever
    // was typed at this statement's own tax prompt.
    if (a.appliedTaxPercent != 0) {
        // The net interest as formed, not rounded to single precision.
        const double net = static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount);
        const std::string tax = "- Ritenuta fiscale " + longNumber(a.appliedTaxPercent) +
                                " % = " + longNumber(a.taxAmount) + "  (= Interessi netti " + longNumberOfDouble(net) +
                                " )";
        c.line(tax);
        paper.line(tax);
    }
    const std::string result = " Risultato " + formatPicture("+#########,.##", a.result);
    c.line(result);
    paper.line(result);
    c.line();
    paper.endLine();
    paper.endLine();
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
    const Choices ch = askChoices(p);
    StatementPrinter paper(p.machine, ch.print);
    stampAccount(a, p.machine.clock().now());
    // The elapsed counter counts fiftieths of a second of real time.
    const double started = p.machine.clock().seconds();
    heads(p, paper, ch);

    const int closingRow = wholeNumber(a.closingRow);
    a.row(closingRow + 2);
    for (int r = 1; r <= closingRow + 2; ++r) {
        const Movement& m = a.row(r);
        screenRow(c, m);
        paperRow(paper, m, ch.totalsBeside);
        if (!ch.totalsBeside && (ch.partialTotals || r == closingRow - 1)) partialTotal(c, paper, m, r < closingRow);
        if (r == closingRow - 1) {
            c.line();
            paper.endLine();
        }
    }
    totalsAndSummary(p, paper);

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
