// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The household's rules file: which account of the chart a bank movement
// goes to, by its description. One rule a line, the first that applies
// wins:
//   testo = conto        the description holds `testo`, without regard to
//                        case, accents and runs of blanks
//   /espressione/ = conto  an extended (POSIX) regular expression, without
//                        regard to case, against the description as read;
//                        compiled once, by RE2, whose matching takes time
//                        linear in the text whatever the pattern
//   ... = conto : nota   the same, and the note to keep for the movement
//                        instead of the bank's text ("esselunga = Spesa
//                        alimentare : Esselunga")
// `conto` "-" leaves the movement out of the months, on either side (a
// transfer to one's own deposit account, a card statement settled from
// the account: no income or expense of the household). Otherwise
// `conto` is an account name as the chart shows it (its padding left out;
// case, accents and runs of blanks do not count) or an account number. A
// name is looked up among the income names for money in and among the
// expense names for money out; a number applies on each side where that
// account has a name. `#` at the start of a line or after a blank starts a
// comment; blank lines are skipped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/chart.h"

namespace re2 {
class RE2;
}

namespace gestiva::importer {

// The longest expression a rule may have, in bytes, and the part of a
// description the rules look at: a bank's text is a few hundred
// characters, so that neither bound leaves out a real one.
inline constexpr std::size_t LongestPattern = 1000;
inline constexpr std::size_t DescriptionLooked = 4096;

// The account of a rule whose `conto` is "-".
inline constexpr int LeftOutAccount = -1;

struct Rule {
    int line = 0;                           // in the rules file, from 1
    std::string text;                       // folded (foldedText), for a text rule
    std::shared_ptr<const re2::RE2> regex;  // for a regular expression rule
    int incomeAccount = 0;                  // the account for money in, 0 on no side, or LeftOutAccount
    int expenseAccount = 0;                 // the account for money out
    std::string accountText;                // as written, for messages
    std::string note;                       // after ": ", as written; empty for none
};

using Rules = std::vector<Rule>;

// A rules file that cannot be used: the line (from 1) and what is wrong.
struct RulesError {
    int line = 0;
    std::string message;
};

// Reads the rules from the UTF-8 text of the file (a byte-order mark
// allowed) against the chart. Throws RulesError for a line that is not a
// rule, an empty text, a regular expression that is too long or does not
// compile, and an account that is on neither side of the chart.
Rules parseRules(std::string_view text, const ChartOfAccounts& chart);

// The same rules read for their notes alone (importa banca --regole): no
// chart, and the accounts not looked up. Throws RulesError.
Rules parseRuleNotes(std::string_view text);

// The first rule that applies to a movement of `description` on its side
// (one with an account there), or nullptr.
const Rule* ruleFor(const Rules& rules, std::string_view description, bool moneyIn);

// The note of the first rule whose text or expression applies to
// `description`, whatever its accounts; empty when that rule gives none,
// or no rule applies.
std::string noteFor(const Rules& rules, std::string_view description);

// The account the first applying rule gives a movement of `description`
// (UTF-8, as read; its first DescriptionLooked bytes) on its side, or 0
// when no rule applies.
int accountFor(const Rules& rules, std::string_view description, bool moneyIn);

// A UTF-8 text as the text rules compare it: letters without their accents
// and in small letters, every run of blanks (tabs, line ends and
// no-break spaces too) made one blank.
std::string foldedText(std::string_view utf8);

}  // namespace gestiva::importer
