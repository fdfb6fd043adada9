// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/readable_description.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace gestiva::importer {

namespace {

// One row of the table. `words` is matched word by word against the bank's text, so it must be in
// the form phraseAt splits: a second blank between words would ask for an empty word, which
// wordsOf never yields. `tag` may hold a blank itself ("Bonifico da") and still counts as one word
// later.
struct Phrase {
    std::string_view words;  // in capitals, one blank between words
    std::string_view tag;
};

// The operation phrases of Italian banks and the tag each is shown as. A
// longer phrase stands before a shorter one it begins with.
// clang-format off
constexpr std::array Phrases = {
    Phrase{"PAGAMENTO TRAMITE POS", "POS"},                      // 0
    Phrase{"PAGAMENTO CON CARTA", "POS"},                        // 1
    Phrase{"PAGAMENTO POS", "POS"},                              // 2
    Phrase{"PAGAMENTO CARTA", "POS"},                            // 3
    Phrase{"ACQUISTO POS", "POS"},                               // 4
    Phrase{"ADDEBITO DIRETTO SDD", "SDD"},                       // 5
    Phrase{"ADDEBITO DIRETTO", "SDD"},                           // 6
    Phrase{"ADDEBITO SDD", "SDD"},                               // 7
    Phrase{"ADDEBITO RID", "SDD"},                               // 8
    Phrase{"ADDEBITO PREAUTORIZZATO", "SDD"},                    // 9
    Phrase{"PRELIEVO BANCOMAT", "Prelievo"},                     // 10
    Phrase{"PRELEVAMENTO BANCOMAT", "Prelievo"},                 // 11
    Phrase{"PRELIEVO ATM", "Prelievo"},                          // 12
    Phrase{"PRELIEVO CARTA", "Prelievo"},                        // 13
    Phrase{"PRELIEVO CONTANTI", "Prelievo"},                     // 14
    Phrase{"BONIFICO ISTANTANEO A VOSTRO FAVORE", "Bonifico da"},// 15
    Phrase{"BONIFICO SEPA A VOSTRO FAVORE", "Bonifico da"},      // 16
    Phrase{"BONIFICO A VOSTRO FAVORE", "Bonifico da"},           // 17
    Phrase{"BONIFICO RICEVUTO", "Bonifico da"},                  // 18
    Phrase{"BONIFICO IN ENTRATA", "Bonifico da"},                // 19
    Phrase{"ACCREDITO BONIFICO", "Bonifico da"},                 // 20
    Phrase{"BONIFICO SEPA A FAVORE DI", "Bonifico a"},           // 21
    Phrase{"BONIFICO DISPOSTO A FAVORE DI", "Bonifico a"},       // 22
    Phrase{"BONIFICO A FAVORE DI", "Bonifico a"},                // 23
    Phrase{"VOSTRA DISPOSIZIONE A FAVORE DI", "Bonifico a"},     // 24
    Phrase{"BONIFICO IN USCITA", "Bonifico a"},                  // 25
    Phrase{"BONIFICO ISTANTANEO", "Bonifico a"},                 // 26
    Phrase{"ACCREDITO STIPENDIO", "Stipendio"},                  // 27
    Phrase{"ACCREDITO EMOLUMENTI", "Stipendio"},                 // 28
    Phrase{"IMPOSTA DI BOLLO", "Bollo"},                         // 29
    Phrase{"IMPOSTA BOLLO", "Bollo"},                            // 30
    Phrase{"PAGAMENTO BOLLETTINO POSTALE", "Bollettino"},        // 31
    Phrase{"PAGAMENTO BOLLETTINO", "Bollettino"},                // 32
    Phrase{"PAGAMENTO MAV", "MAV"},                              // 33
    Phrase{"PAGAMENTO CBILL", "CBILL"},                          // 34
    Phrase{"PAGAMENTO PAGOPA", "pagoPA"},                        // 35
    Phrase{"RICARICA TELEFONICA", "Ricarica"},                   // 36
    Phrase{"COMMISSIONI E SPESE", "Spese"},                      // 37
    Phrase{"SPESE TENUTA CONTO", "Spese"},                       // 38
    Phrase{"CANONE MENSILE", "Spese"},                           // 39
};
// clang-format on

// The words that only introduce a date, a time or a number, compared in
// capitals without a trailing '.' or ':'.
constexpr std::array<std::string_view, 20> LeadWords = {
    "DEL", "DATA", "IL", "ORE", "ALLE",   "H",   "N",       "NR",   "NUM",   "RIF",
    "CRO", "TRN",  "ID", "COD", "CODICE", "CID", "MANDATO", "MAND", "CARTA", "CARD",
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Any byte from 0x80 up counts as a letter, so that a word made of accented UTF-8 characters is
// not taken for loose signs. The cast is needed because char may be signed.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// Only a to z change; the bytes of an accented letter stay as they are, so sameWord compares them
// exactly and does not depend on the locale.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The words of the text: split at blanks, tabs, line ends and no-break
// spaces.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A no-break space is the two bytes C2 A0 in UTF-8. Both must go: the A0 left behind would
        // begin the next word and spoil its comparison.
        const bool noBreak = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
        // The cast keeps UTF-8 bytes, negative where char is signed, from passing as control
        // characters.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || noBreak || static_cast<unsigned char>(c) < 0x20) {
            if (noBreak) ++i;
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is emptied before the next word.
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The word without the signs that may stick to it: "(01/01/2026)," is
// looked at as "01/01/2026".
std::string_view core(std::string_view w) {
    while (!w.empty() && (w.front() == '(' || w.front() == '[')) w.remove_prefix(1);
    // A colon is not stripped here, while isLeadWord strips colons and full stops but no brackets.
    while (!w.empty() && (w.back() == ',' || w.back() == ';' || w.back() == ')' || w.back() == ']' || w.back() == '.'))
        w.remove_suffix(1);
    return w;
}

// Numbers separated by one of `separators`, each of 1 to 4 digits; their
// values, or nothing.
std::vector<int> numberGroups(std::string_view w, std::string_view separators, char& separator) {
    // Walks one step past the end, so that the last group is closed by the same code as the
    // others. "01/02/2026" gives 1, 2, 2026 and '/'; "01//02", "/01" and "01/" give nothing
    // because a group is empty, and "01/02-26" because the separator changes. A lone number gives
    // one group and separator 0, so callers check the number of groups before they use the
    // separator.
    std::vector<int> groups;
    separator = 0;
    int value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0; i <= w.size(); ++i) {
        if (i < w.size() && isDigit(w[i])) {
            value = value * 10 + (w[i] - '0');
            // The limit of four digits also keeps `value` from overflowing.
            if (++digits > 4) return {};
            continue;
        }
        if (digits == 0) return {};
        groups.push_back(value);
        value = 0;
        digits = 0;
        if (i == w.size()) break;
        if (separators.find(w[i]) == std::string_view::npos || (separator != 0 && w[i] != separator)) return {};
        separator = w[i];
    }
    return groups;
}

// Checks ranges only, not the length of each month: 31/02 passes, which is enough to tell a date
// from other text.
bool isDayAndMonth(int day, int month) { return day >= 1 && day <= 31 && month >= 1 && month <= 12; }

bool isDate(std::string_view w) {
    char separator = 0;
    const std::vector<int> g = numberGroups(w, "/.-", separator);
    // Two groups count only with a slash: "10.50" may be an amount and "10-12" a range, so both
    // stay. The length limit is that of "31/12".
    if (g.size() == 2) return separator == '/' && isDayAndMonth(g[0], g[1]) && w.size() <= 5;
    if (g.size() != 3) return false;
    // Four characters before the first separator mean that the year comes first, so day and month
    // are read from the other end.
    if (w.find(separator) == 4) return separator == '-' && isDayAndMonth(g[2], g[1]);  // 2026-01-31
    // The digits are counted in the text, since the value has lost its leading zeros: in
    // "01/01/05" the year is 5 but has two digits. Here 8 - 5 - 1 = 2.
    const std::size_t yearDigits = w.size() - w.rfind(separator) - 1;
    return isDayAndMonth(g[0], g[1]) && (yearDigits == 2 || yearDigits == 4);
}

// "12:31", "12:31:05"; with `dotted`, "12.31" too.
bool isTime(std::string_view w, bool dotted) {
    char separator = 0;
    const std::vector<int> g = numberGroups(w, dotted ? ":." : ":", separator);
    // The number of groups is tested first, because g[0] and g[1] do not exist when numberGroups
    // found nothing.
    if (g.size() < 2 || g.size() > 3 || g[0] > 23 || g[1] > 59 || (g.size() == 3 && g[2] > 59)) return false;
    // Minutes and seconds with two digits each.
    return w.size() == w.find(separator) + 3 * (g.size() - 1);
}

// A card number with digits hidden: "*4821", "****", "XXXX1234", and a
// group of four X alone ("XXXX XXXX XXXX 1234"); a word of X and no digit
// is otherwise a word.
bool isMasked(std::string_view w) {
    // Every character must be a digit, '*', '#', 'X', '-' or '.', and then a star or hash is
    // enough. Without one, three X in a row are needed along with a digit or a length of exactly
    // four: "XXXX1234" and "XXXX" are masked, "XXX" and "XXL" are not.
    bool starred = false, digit = false;
    std::size_t xRun = 0, longestXRun = 0;
    for (char c : w) {
        if (c == '*' || c == '#') starred = true;
        if (isDigit(c)) digit = true;
        xRun = c == 'X' || c == 'x' ? xRun + 1 : 0;
        longestXRun = std::max(longestXRun, xRun);
        if (!(isDigit(c) || c == '*' || c == '#' || c == 'X' || c == 'x' || c == '-' || c == '.')) return false;
    }
    return starred || (longestXRun >= 3 && (digit || w.size() == 4));
}

bool holdsLongNumber(std::string_view w) {
    std::size_t run = 0;
    for (char c : w) {
        // Any other character starts the count again, so "1.250,00" has runs of 1, 3 and 2 and
        // stays, while "CRO:0123456789" reaches six and goes.
        run = isDigit(c) ? run + 1 : 0;
        if (run >= 6) return true;
    }
    return false;
}

bool isFourDigits(std::string_view w) {
    return w.size() == 4 && isDigit(w[0]) && isDigit(w[1]) && isDigit(w[2]) && isDigit(w[3]);
}

bool isLeadWord(std::string_view w) {
    while (!w.empty() && (w.back() == '.' || w.back() == ':')) w.remove_suffix(1);
    // The whole word must match: "N." is found as "N", but "NUMERO" is not found through "NUM".
    for (std::string_view lead : LeadWords)
        if (sameWord(w, lead)) return true;
    return false;
}

bool isSignsOnly(std::string_view w) {
    // True for an empty word too, as there is no letter or digit in it.
    for (char c : w)
        if (isLetter(c) || isDigit(c)) return false;
    return true;
}

// The number of words of `phrase` (capitals, one blank between words) when
// the words from `at` are that phrase, else 0.
std::size_t phraseAt(const std::vector<std::string>& words, std::size_t at, std::string_view phrase) {
    std::size_t n = 0;
    while (!phrase.empty()) {
        const std::size_t blank = phrase.find(' ');
        const std::string_view word = phrase.substr(0, blank);
        // The bounds come first, so a phrase that would run past the end of the text is no match.
        // The bank's words are compared with any signs stuck to them.
        if (at + n >= words.size() || !sameWord(words[at + n], word)) return 0;
        ++n;
        phrase.remove_prefix(blank == std::string_view::npos ? phrase.size() : blank + 1);
    }
    return n;
}

struct Word {
    std::string text;
    bool tag = false;  // a phrase's tag, never left out
    // Words are marked and not erased, so that the later passes still see a word's real
    // neighbours: a group of digits finds the masked one beside it, and a lead word the number
    // after it.
    bool dropped = false;
};

}  // namespace

// Phrases are replaced first, while their words still stand together; then words are marked in
// three passes, each relying on the marks before it: bank data, digit groups beside a mask, lead
// words. Only then are loose signs judged, since a dash may be left alone by what went. A text
// made only of such words gives an empty string.
std::string readableDescription(std::string_view bankText) {
    const std::vector<std::string> raw = wordsOf(bankText);
    std::vector<Word> words;
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t taken = 0;
        // The first match wins, hence the order of the table: "PAGAMENTO BOLLETTINO" placed first
        // would leave "POSTALE" behind as a word. "PAGAMENTO POS Esselunga" takes two words at 0,
        // adds the one word "POS", and goes on at 2.
        for (const Phrase& p : Phrases) {
            taken = phraseAt(raw, i, p.words);
            if (taken > 0) {
                words.push_back({std::string(p.tag), true});
                break;
            }
        }
        // Here `taken` is 0 and the index has already moved on by one, so the addition below
        // changes nothing; after a match it skips the whole phrase.
        if (taken == 0) words.push_back({raw[i++], false});
        i += taken;
    }

    // What only the bank needs.
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A tag stays whatever it looks like, and below it is not dropped as a lead word either.
        if (words[i].tag) continue;
        const std::string_view w = core(words[i].text);
        // "12.31" alone could be an amount, so it counts as a time only right after one of these
        // words. The previous word is looked at even if it is already marked.
        const bool afterTimeWord =
            i > 0 && (sameWord(core(words[i - 1].text), "ORE") || sameWord(core(words[i - 1].text), "ALLE") ||
                      sameWord(core(words[i - 1].text), "H"));
        words[i].dropped = !w.empty() && (isDate(w) || isTime(w, afterTimeWord) || isMasked(w) || holdsLongNumber(w));
    }
    // Four-digit groups beside a masked group: "5355 **** **** 1234".
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].tag || words[i].dropped || !isFourDigits(core(words[i].text))) continue;
        // The index may be one past the end, for the last word's right side. It looks at the text
        // and not at the mark, so a date or a reference beside four digits does not take them
        // along: in "01/01/2026 1234" the 1234 stays.
        const auto maskedAt = [&](std::size_t k) { return k < words.size() && isMasked(core(words[k].text)); };
        if ((i > 0 && maskedAt(i - 1)) || maskedAt(i + 1)) words[i].dropped = true;
    }
    // The words that introduce what was left out, from the end so that
    // "CARTA N. *4821" goes whole.
    for (std::size_t i = words.size(); i-- > 1;)
        if (words[i].dropped && !words[i - 1].tag && isLeadWord(words[i - 1].text)) words[i - 1].dropped = true;

    // Pointers into `words`, which must not grow or change from here on.
    std::vector<const std::string*> kept;
    for (const Word& w : words)
        if (!w.dropped) kept.push_back(&w.text);
    // Signs left alone at either end ("Esselunga -") or doubled ("- -").
    std::vector<const std::string*> shown;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool signs = isSignsOnly(*kept[i]);
        // Of several signs in a row only the last can stay, and only between two words: "Bar - -
        // Roma" becomes "Bar - Roma", and "Bar - -" becomes "Bar".
        if (signs && (shown.empty() || i + 1 == kept.size() || isSignsOnly(*kept[i + 1]))) continue;
        shown.push_back(kept[i]);
    }
    std::string text;
    for (const std::string* w : shown) {
        // The blank goes before each word but the first, so none is left at the end.
        if (!text.empty()) text.push_back(' ');
        text += *w;
    }
    return text;
}

}  // namespace gestiva::importer
