// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/journal.h"

#include "common/numbers.h"
#include "export/text_forms.h"
#include "platform/cp437.h"

namespace gestiva::exporter {

namespace {

// A name the journal reads back as one account of one level.
std::string plainAccountName(const std::string& utf8Name) {
    std::string out;
    for (char c : utf8Name) {
        if (c == ':') c = '-';
        if (c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The description of a transaction: the note, or the account's name for an
// operation without one. A description that starts with a mark the syntax
// reads as a status or a code ("*", "!", "(") gets a leading "'".
std::string descriptionOf(const std::string& note, const std::string& account) {
    std::string text = note.empty() ? account : note;
    if (!text.empty() && (text[0] == '*' || text[0] == '!' || text[0] == '(' || text[0] == ';'))
        text.insert(text.begin(), '\'');
    return text;
}

// The characters of a UTF-8 text (its bytes but those that continue one).
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string posting(const std::string& account, double amount) {
    std::string line = "    " + account;
    const std::string figure = decimalText(amount, 2, '.');
    // Two blanks at least end the account name; short lines have their
    // amounts lined up to end at one column (of characters, whatever the
    // bytes of an accented name).
    constexpr std::size_t amountEnd = 52;
    const std::size_t width = characters(line);
    std::size_t blanks = 2;
    if (width + blanks + figure.size() < amountEnd) blanks = amountEnd - width - figure.size();
    line.append(blanks, ' ');
    return line + figure + "\n";
}

}  // namespace

JournalAccounts::JournalAccounts(const ChartOfAccounts& chart) : chart_(chart) {
    for (long long k = 1; k <= chart.accounts(); ++k) {
        ++incomeUses_[plainAccountName(cp437ToUtf8(unpaddedName(chart.incomeName(k))))];
        ++expenseUses_[plainAccountName(cp437ToUtf8(unpaddedName(chart.expenseName(k))))];
    }
}

std::string JournalAccounts::nameOf(bool incomeSide, long long k) const {
    std::string name;
    if (k >= 1 && k <= chart_.accounts())
        name = plainAccountName(cp437ToUtf8(unpaddedName(incomeSide ? chart_.incomeName(k) : chart_.expenseName(k))));
    if (name.empty())
        name = "Conto " + std::to_string(k);
    else if ((incomeSide ? incomeUses_ : expenseUses_).at(name) > 1)
        name += " " + std::to_string(k);
    return (incomeSide ? "Entrate:" : "Uscite:") + name;
}

std::string JournalAccounts::income(long long k) const { return nameOf(true, k); }
std::string JournalAccounts::expense(long long k) const { return nameOf(false, k); }

JournalWriter::JournalWriter(const ChartOfAccounts& chart) : accounts_(chart) {}

void JournalWriter::opening(const ExportMonth& month) {
    opened_ = true;
    text_ += isoDate(month.month, 1) + " Saldo di apertura\n";
    text_ += "    ; " + month.fileName + "\n";
    text_ += posting(CashAccount, month.data.openingBalance);
    text_ += posting(OpeningAccount, -static_cast<double>(month.data.openingBalance));
    text_ += "\n";
}

void JournalWriter::add(const ExportMonth& month) {
    if (!opened_) opening(month);
    for (std::size_t n = 0; n < month.data.operations.size(); ++n) {
        const MonthOperationRecord& op = month.data.operations[n];
        // An amount of 0 moves nothing: the totals leave it out, so does the journal.
        if (op.amount == 0) continue;
        const long long code = roundWhole(op.accountCode);
        const std::string account = op.amount > 0 ? accounts_.income(code) : accounts_.expense(code);
        const std::string shownName = account.substr(account.find(':') + 1);
        text_ += isoDate(month.month, op.date) + " " + descriptionOf(cp437ToUtf8(op.note), shownName) + "\n";
        text_ += "    ; " + month.fileName + " operazione " + std::to_string(n) + "\n";
        text_ += posting(account, -static_cast<double>(op.amount));
        text_ += posting(CashAccount, op.amount);
        text_ += "\n";
    }
}

}  // namespace gestiva::exporter
