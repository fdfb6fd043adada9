// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/rules.h"

#include <re2/re2.h>

#include "common/text_fold.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gestiva::importer {

namespace {

// Turns the text of a rules file into a list of rules and picks, for a bank movement's
// description, the first one that applies. parsedRules cuts the text into lines and parseRule
// splits each one, compiles or folds its matching part and, given a chart, resolves its account.
// The lookups share firstApplying: ruleFor and accountFor pass over rules with no account on the
// movement's side, noteFor takes them all. Text rules compare folded text on both sides, while
// expressions see the description unfolded. One bad line throws RulesError, and no rules are
// returned.
bool isBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\r' || cp == U'\n' || cp == U'\u00A0'; }

// Takes off single-byte blanks only; a no-break space stays for foldedText to deal with. The '\r'
// is taken at the end alone, where CRLF line ends leave it once the text is cut at '\n'.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The line without its comment: from a "#" at its start or after a blank.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The account `name` (folded) among the names of one side, 0 when none.
template <class NameOf>
int accountNamed(const std::string& name, long long accounts, NameOf nameOf) {
    // Accounts are numbered from 1, which leaves 0 free for none. When two names fold alike, the
    // lower number wins. Held names lose their padding and go from code page 437 to UTF-8 before
    // folding, so that both sides of the comparison have the same form.
    for (long long k = 1; k <= accounts; ++k) {
        const std::string& held = nameOf(k);
        if (!held.empty() && foldedText(cp437ToUtf8(unpaddedName(held))) == name) return static_cast<int>(k);
    }
    return 0;
}

// Sets the rule's accounts from the account text after "=".
void resolveAccount(Rule& rule, std::string_view accountText, const ChartOfAccounts& chart) {
    const long long accounts = chart.accounts();
    // LeftOutAccount is not 0, so ruleFor accepts such a rule for money in and money out alike,
    // and rules further down are not tried.
    if (accountText == "-") {
        rule.incomeAccount = rule.expenseAccount = LeftOutAccount;
        return;
    }
    if (allDigits(accountText)) {
        long long k = 0;
        for (char c : accountText) {
            k = k * 10 + (c - '0');
            // Stopping once past the last account keeps k from overflowing on a long run of
            // digits. With 50 accounts, "1234" goes 1, 12, 123 and stops there, out of range.
            if (k > accounts) break;
        }
        if (k >= 1 && k <= accounts) {
            if (!chart.incomeName(k).empty()) rule.incomeAccount = static_cast<int>(k);
            if (!chart.expenseName(k).empty()) rule.expenseAccount = static_cast<int>(k);
        }
    } else {
        const std::string name = foldedText(accountText);
        rule.incomeAccount =
            accountNamed(name, accounts, [&](long long k) -> const std::string& { return chart.incomeName(k); });
        rule.expenseAccount =
            accountNamed(name, accounts, [&](long long k) -> const std::string& { return chart.expenseName(k); });
    }
    // One side is enough: a name found only among the expenses leaves incomeAccount at 0, and
    // ruleFor then skips the rule for money in. A number out of range, or without a name on either
    // side, ends here.
    if (rule.incomeAccount == 0 && rule.expenseAccount == 0)
        throw RulesError{rule.line, "il conto \"" + std::string(accountText) + "\" non e' nel piano dei conti"};
}

// What is wrong with an expression RE2 does not take, in words.
const char* patternFault(re2::RE2::ErrorCode code) {
    switch (code) {
        case re2::RE2::ErrorMissingParen: return "parentesi aperta e mai chiusa";
        case re2::RE2::ErrorUnexpectedParen: return "parentesi chiusa e mai aperta";
        case re2::RE2::ErrorMissingBracket: return "parentesi quadra aperta e mai chiusa";
        case re2::RE2::ErrorBadCharClass:
        case re2::RE2::ErrorBadCharRange: return "classe di caratteri non valida";
        case re2::RE2::ErrorRepeatArgument:
        case re2::RE2::ErrorRepeatOp: return "ripetizione senza niente da ripetere";
        case re2::RE2::ErrorRepeatSize: return "ripetizione {n,m} non valida o oltre 1000";
        case re2::RE2::ErrorTrailingBackslash: return "\\ alla fine";
        case re2::RE2::ErrorBadEscape: return "sequenza \\ non valida";
        case re2::RE2::ErrorPatternTooLarge: return "troppo grande";
        case re2::RE2::ErrorBadUTF8: return "non e' UTF-8";
        default: return "non valida";
    }
}

// The expression of a rule, compiled with the extended syntax of POSIX
// (no Perl classes or \\b), small and capital letters alike, '^' and '$'
// at the ends of the description, '.' any character.
std::shared_ptr<const re2::RE2> compiledPattern(std::string_view pattern, int number) {
    if (pattern.size() > LongestPattern)
        throw RulesError{number, "espressione regolare troppo lunga: " + std::to_string(pattern.size()) +
                                     " caratteri, al massimo " + std::to_string(LongestPattern)};
    re2::RE2::Options options;
    options.set_posix_syntax(true);
    options.set_one_line(true);
    options.set_dot_nl(true);
    options.set_case_sensitive(false);
    options.set_never_capture(true);
    // RE2 would otherwise log the fault itself; the RulesError below carries it instead, with the
    // line number.
    options.set_log_errors(false);
    auto compiled = std::make_shared<const re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
    if (!compiled->ok())
        throw RulesError{number, std::string("espressione regolare non valida (") +
                                     patternFault(compiled->error_code()) + "): /" + std::string(pattern) + "/"};
    return compiled;
}

// The description's first DescriptionLooked bytes, not cutting a UTF-8
// sequence.
std::string_view lookedAt(std::string_view description) {
    if (description.size() <= DescriptionLooked) return description;
    // description[end] is the first byte left out. While it is a continuation byte (10xxxxxx) the
    // cut falls inside a sequence, so end moves back to where that sequence starts: for a two-byte
    // letter at 4095, from 4096 to 4095.
    std::size_t end = DescriptionLooked;
    while (end > 0 && (static_cast<unsigned char>(description[end]) & 0xC0) == 0x80) --end;
    return description.substr(0, end);
}

Rule parseRule(std::string_view line, int number, const ChartOfAccounts* chart) {
    Rule rule;
    rule.line = number;
    // The last '=' splits the line, so the part before it may hold others: "/a=b/ = 3" gives the
    // expression a=b and account 3.
    const std::size_t equals = line.rfind('=');
    if (equals == std::string_view::npos) throw RulesError{number, "manca \"= conto\""};
    const std::string_view match = trimmed(line.substr(0, equals));
    std::string_view account = trimmed(line.substr(equals + 1));
    if (const std::size_t colon = account.find(':'); colon != std::string_view::npos) {
        rule.note = std::string(trimmed(account.substr(colon + 1)));
        if (rule.note.empty()) throw RulesError{number, "manca la nota dopo \":\""};
        account = trimmed(account.substr(0, colon));
    }
    if (account.empty()) throw RulesError{number, "manca il conto dopo \"=\""};
    rule.accountText = std::string(account);
    // A lone "/" is too short to be an expression and is taken as text; "//" is an expression with
    // nothing in it and is refused.
    if (match.size() >= 2 && match.front() == '/' && match.back() == '/') {
        const std::string_view pattern = match.substr(1, match.size() - 2);
        if (pattern.empty()) throw RulesError{number, "espressione regolare vuota"};
        rule.regex = compiledPattern(pattern, number);
    } else {
        rule.text = foldedText(match);
        // An empty text would be found in every description. The match is already trimmed, but one
        // made of no-break spaces still folds to a single blank, which would apply to any
        // description with a blank in it.
        if (rule.text.empty() || rule.text == " ") throw RulesError{number, "manca il testo prima di \"=\""};
    }
    // Without a chart both accounts stay 0, so these rules serve noteFor only; ruleFor would pass
    // over them all.
    if (chart) resolveAccount(rule, account, *chart);
    return rule;
}

}  // namespace

std::string foldedText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Remembers that the last character written was a blank, so that the rest of the run is
    // dropped. A run at the start or end is also kept as one blank, not trimmed off.
    bool blank = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = decodeUtf8(utf8, i);
        if (isBlank(c.cp)) {
            if (!blank) out.push_back(' ');
            blank = true;
        } else {
            blank = false;
            const std::string_view folded = foldedLetter(c.cp);
            if (!folded.empty())
                out += folded;
            else
                out.append(utf8.substr(i, c.length));  // as it is, bytes that are not UTF-8 too
        }
        i += c.length;
    }
    return out;
}

Rules parsedRules(std::string_view text, const ChartOfAccounts* chart) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Rules rules;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so that the number in a RulesError is the
        // line's place in the file.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view rule = trimmed(withoutComment(line));
        if (rule.empty()) continue;
        rules.push_back(parseRule(rule, number, chart));
    }
    return rules;
}

Rules parseRules(std::string_view text, const ChartOfAccounts& chart) { return parsedRules(text, &chart); }

Rules parseRuleNotes(std::string_view text) { return parsedRules(text, nullptr); }

namespace {

// The first rule that applies to the description, among those `wanted`
// takes.
template <class Wanted>
const Rule* firstApplying(const Rules& rules, std::string_view description, Wanted wanted) {
    // The cut and the folding are done once, ahead of the loop. The rule returned points into
    // `rules`, so it lasts only as long as that vector is left unchanged.
    description = lookedAt(description);
    const std::string folded = foldedText(description);
    const re2::StringPiece asRead(description.data(), description.size());
    for (const Rule& rule : rules) {
        if (!wanted(rule)) continue;
        const bool applies =
            rule.regex ? re2::RE2::PartialMatch(asRead, *rule.regex) : folded.find(rule.text) != std::string::npos;
        if (applies) return &rule;
    }
    return nullptr;
}

}  // namespace

const Rule* ruleFor(const Rules& rules, std::string_view description, bool moneyIn) {
    return firstApplying(rules, description,
                         [&](const Rule& r) { return (moneyIn ? r.incomeAccount : r.expenseAccount) != 0; });
}

std::string noteFor(const Rules& rules, std::string_view description) {
    const Rule* rule = firstApplying(rules, description, [](const Rule&) { return true; });
    return rule ? rule->note : std::string();
}

int accountFor(const Rules& rules, std::string_view description, bool moneyIn) {
    const Rule* rule = ruleFor(rules, description, moneyIn);
    // LeftOutAccount passes through here as -1, so a caller has to test for it before using the
    // result as an account number.
    return rule ? (moneyIn ? rule->incomeAccount : rule->expenseAccount) : 0;
}

}  // namespace gestiva::importer
