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
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

JournalAccounts::JournalAccounts(const ChartOfAccounts& chart) : chart_(chart) {
    // Only the accounts the chart names: one without a name is "Conto k",
    // whatever the others are called.
    const long long accounts = chart.accounts();
    for (long long k = 1; k <= std::min<long long>(accounts, static_cast<long long>(chart.incomeNames.size())); ++k)
        ++incomeUses_[plainAccountName(cp437ToUtf8(unpaddedName(chart.incomeName(k))))];
    for (long long k = 1; k <= std::min<long long>(accounts, static_cast<long long>(chart.expenseNames.size())); ++k)
        ++expenseUses_[plainAccountName(cp437ToUtf8(unpaddedName(chart.expenseName(k))))];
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

JournalWriter::JournalWriter(const ChartOfAccounts& chart, OutputBuffer& out)
    : chart_(chart), accounts_(chart), out_(out) {
    const long long accounts = chart.accounts();
    for (long long k = 1; k <= std::min<long long>(accounts, static_cast<long long>(chart.incomeNames.size())); ++k)
        incomeNames_.push_back(accounts_.income(k));
    for (long long k = 1; k <= std::min<long long>(accounts, static_cast<long long>(chart.expenseNames.size())); ++k)
        expenseNames_.push_back(accounts_.expense(k));
}

const std::string& JournalWriter::accountName(bool income, long long code) {
    const std::vector<std::string>& names = income ? incomeNames_ : expenseNames_;
    if (code >= 1 && code <= static_cast<long long>(names.size())) return names[static_cast<std::size_t>(code - 1)];
    scratch_ = income ? accounts_.income(code) : accounts_.expense(code);
    return scratch_;
}

void JournalWriter::posting(std::string_view account, double amount) {
    char figure[DecimalCharsMost];
    const std::size_t figureSize = decimalChars(figure, amount, 2, '.');
    out_.append("    ");
    out_.append(account);
    // Two blanks at least end the account name; short lines have their
    // amounts lined up to end at one column (of characters, whatever the
    // bytes of an accented name).
    constexpr std::size_t amountEnd = 52;
    const std::size_t line = 4 + characters(account);
    std::size_t blanks = 2;
    if (line + blanks + figureSize < amountEnd) blanks = amountEnd - line - figureSize;
    for (std::size_t i = 0; i < blanks; ++i) out_.put(' ');
    out_.append(std::string_view(figure, figureSize));
    out_.put('\n');
}

void JournalWriter::beginMonth(const ExportMonth& month) {
    if (opened_) return;
    opened_ = true;
    out_.append(month.dateOf(1));
    out_.append(" Saldo di apertura\n    ; ");
    out_.append(month.fileName);
    out_.put('\n');
    posting(CashAccount, month.openingBalance);
    posting(OpeningAccount, -static_cast<double>(month.openingBalance));
    out_.put('\n');
}

void JournalWriter::add(const ExportMonth& month, long long n, const OperationView& op) {
    // An amount of 0 moves nothing: the totals leave it out, so does the journal.
    if (op.amount == 0) return;
    const long long code = roundWhole(op.accountCode);
    const std::string& account = accountName(op.amount > 0, code);
    const std::string_view shownName = std::string_view(account).substr(account.find(':') + 1);
    description_.clear();
    appendNoteAsUtf8(description_, op.note);
    out_.append(month.dateOf(op.date));
    out_.put(' ');
    out_.append(descriptionOf(description_, std::string(shownName)));
    out_.append("\n    ; ");
    out_.append(month.fileName);
    out_.append(" operazione ");
    out_.append(WholeText(n).view());
    out_.put('\n');
    posting(account, -static_cast<double>(op.amount));
    posting(CashAccount, op.amount);
    out_.put('\n');
}

}  // namespace gestiva::exporter
