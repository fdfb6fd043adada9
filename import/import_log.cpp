// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import_log.h"

#include <charconv>
#include <cstdint>
#include <algorithm>
#include <cstdio>

namespace gestiva::importer {

namespace {

// The next field of `rest` up to a blank (the whole rest when `last`).
std::string_view field(std::string_view& rest, bool last = false) {
    if (last) {
        const std::string_view all = rest;
        rest = {};
        return all;
    }
    // Exactly one blank is consumed. From "I 3 fatta" the first call gives "I" and leaves "3
    // fatta"; two blanks in a row give an empty field between them. Without a blank, substr takes
    // the whole rest and `rest` becomes empty.
    const std::size_t blank = rest.find(' ');
    const std::string_view f = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    return f;
}

// The whole text must be a number from 0 up that fits an int: "12" passes, while "", "12a", "+1"
// and "-1" give nothing.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// An empty field would leave two blanks in a row in the line, so it is written "-"; dashless turns
// it back when the log is read.
std::string orDash(const std::string& text) { return text.empty() ? "-" : text; }
std::string dashless(std::string_view text) { return text == "-" ? std::string() : std::string(text); }

// The amount in cents, from the text a statement or the log gives it
// ("85.40", "60"); nothing when it is not such a text.
std::optional<long long> centsOf(std::string_view text) {
    long long whole = 0, cents = 0;
    const std::size_t point = text.find('.');
    const std::string_view units = text.substr(0, point);
    // Twelve digits at most keep the sum in cents below 10^14, well inside a long long.
    if (units.empty() || units.size() > 12) return std::nullopt;
    for (const char c : units) {
        if (c < '0' || c > '9') return std::nullopt;
        whole = whole * 10 + (c - '0');
    }
    if (point != std::string_view::npos) {
        const std::string_view decimals = text.substr(point + 1);
        if (decimals.size() > 2) return std::nullopt;
        // Missing decimals count as zeros: "85.4" gives 8540 and "60." gives 6000, while "1.234"
        // was refused above.
        for (std::size_t i = 0; i < 2; ++i) {
            const char c = i < decimals.size() ? decimals[i] : '0';
            if (c < '0' || c > '9') return std::nullopt;
            cents = cents * 10 + (c - '0');
        }
    }
    return whole * 100 + cents;
}

// Changes only the letters a to z, byte for byte; other bytes, accented letters included, stay as
// they are and the length is kept.
std::string upperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The amount enters the key in cents, so that "60" and "60.00" meet under one key, such as
// "CA026M02.CCA 2026-02-03 U 6000". An amount centsOf cannot read has no key.
std::optional<std::string> movementKey(const std::string& file, const std::string& date, char side,
                                       std::string_view amount) {
    const std::optional<long long> cents = centsOf(amount);
    if (!cents) return std::nullopt;
    return file + " " + date + " " + side + " " + std::to_string(*cents);
}

}  // namespace

ImportLog parseImportLog(std::string_view text) {
    ImportLog log;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that the number in an error is
        // the line's place in the text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // Always throws; the uses of *number and *place further down rely on that.
        const auto fail = [&](const std::string& what) { throw ImportLogError{lineNumber, what}; };
        std::string_view rest = line;
        const std::string_view kind = field(rest);
        const std::optional<int> number = numberOf(field(rest));
        if (!number) fail("manca il numero dell'importazione");
        if (kind == "I") {
            LoggedImport import;
            import.number = *number;
            // The time was written with a blank inside, so it takes two fields, joined again here.
            const std::string_view date = field(rest);
            import.time = std::string(date) + " " + std::string(field(rest));
            import.verb = field(rest);
            import.state = field(rest);
            import.source = field(rest, true);
            if (import.verb.empty() || import.state.empty()) fail("riga d'importazione incompleta");
            log.imports.push_back(std::move(import));
            continue;
        }
        if (log.imports.empty() || log.imports.back().number != *number) fail("riga fuori dalla sua importazione");
        LoggedImport& import = log.imports.back();
        if (kind == "F") {
            LoggedFile f;
            f.name = field(rest);
            f.copy = dashless(field(rest));
            f.oldHash = dashless(field(rest));
            f.newHash = dashless(field(rest, true));
            // The copy and the old hash may be "-", the new hash may not: a "-" there has become
            // empty and is refused.
            if (f.name.empty() || f.newHash.empty()) fail("riga di file incompleta");
            import.files.push_back(std::move(f));
        } else if (kind == "M") {
            LoggedMovement m;
            m.file = field(rest);
            const std::optional<int> place = numberOf(field(rest));
            m.date = field(rest);
            const std::string_view side = field(rest);
            m.amount = field(rest);
            m.bankId = dashless(field(rest));
            m.text = field(rest, true);
            // The amount need only be present here; whether it reads as a number is seen later,
            // when LoggedMovements makes its keys.
            if (!place || side.size() != 1 || (side[0] != 'E' && side[0] != 'U') || m.amount.empty())
                fail("riga di movimento non valida");
            m.place = *place;
            m.side = side[0];
            import.movements.push_back(std::move(m));
        } else {
            fail("riga di tipo sconosciuto");
        }
    }
    return log;
}

// The inverse of parseImportLog: the order of fields and the "-" for empty ones must change in
// both together. The opening "#" line is skipped on reading.
std::string importLogText(const ImportLog& log) {
    std::string text = "# GESTIVA' importa: registro delle importazioni (man 5 gestiva)\n";
    for (const LoggedImport& i : log.imports) {
        const std::string n = std::to_string(i.number);
        text += "I " + n + " " + i.time + " " + i.verb + " " + i.state + " " + i.source + "\n";
        for (const LoggedFile& f : i.files)
            text += "F " + n + " " + f.name + " " + orDash(f.copy) + " " + orDash(f.oldHash) + " " + f.newHash + "\n";
        for (const LoggedMovement& m : i.movements)
            text += "M " + n + " " + m.file + " " + std::to_string(m.place) + " " + m.date + " " + m.side + " " +
                    m.amount + " " + orDash(m.bankId) + " " + m.text + "\n";
    }
    return text;
}

std::string contentHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        // Through unsigned char, since a negative char would be sign-extended and alter the upper
        // bits too. The product wraps modulo 2^64, as the hash requires.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // Sixteen digits, leading zeros kept, and the terminator.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string collapsedText(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        // Control characters count as blanks: a record is one line.
        const bool isBlank = static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
        if (isBlank) {
            // A blank is only noted here and written before the next visible character, so those
            // at the end are never written; those at the start are not even noted. "  BAR \t ROMA
            // " gives "BAR ROMA".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

LoggedMovement loggedMovement(const StatementMovement& m, const std::string& file, int place) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", m.booking.year, m.booking.month, m.booking.day);
    // An id is one field of the log: blanks in it become "_".
    std::string id = collapsedText(m.bankId);
    for (char& c : id)
        if (c == ' ') c = '_';
    return LoggedMovement{file, place, date, m.moneyIn ? 'E' : 'U', m.amountText, id, collapsedText(m.description)};
}

// Keeps pointers to the movements inside `log`, which must outlive this object with its vectors
// unchanged. Entries under one key stay in log order; a movement whose amount has no key is left
// out.
LoggedMovements::LoggedMovements(const ImportLog& log) {
    for (const LoggedImport& i : log.imports) {
        if (i.state != "fatta") continue;
        for (const LoggedMovement& m : i.movements)
            if (const auto key = movementKey(m.file, m.date, m.side, m.amount))
                byKey_[*key].push_back(Entry{&m, upperText(m.text)});
    }
}

// The movement goes through loggedMovement so that its date, id and text have the form the log
// holds; the place 0 is not compared. With two equal movements logged and three in the statement,
// the third call gives nullptr.
const LoggedMovement* LoggedMovements::take(const StatementMovement& m, const std::string& file) {
    const LoggedMovement made = loggedMovement(m, file, 0);
    const auto key = movementKey(file, made.date, made.side, made.amount);
    if (!key) return nullptr;
    const auto found = byKey_.find(*key);
    if (found == byKey_.end()) return nullptr;
    const std::string text = upperText(made.text);
    // The part before the first colon, "FITID" for "FITID:12"; an id without a colon is its own
    // kind.
    const auto kind = [](const std::string& id) { return id.substr(0, id.find(':')); };
    for (Entry& e : found->second) {
        if (e.taken) continue;
        const std::string& id = e.logged->bankId;
        // Two ids of one kind decide alone: "FITID:12" never stands for "FITID:13", even with
        // equal texts. If the kinds differ or an id is missing, the texts decide.
        if (!id.empty() && !made.bankId.empty() && kind(id) == kind(made.bankId)) {
            if (id != made.bankId) continue;
        } else {
            // Compares over the shorter length: "BAR CENTRALE MILA" agrees with "BAR CENTRALE
            // MILANO" on 17 characters. An empty text therefore agrees with every other.
            const std::size_t common = std::min(e.text.size(), text.size());
            if (e.text.compare(0, common, text, 0, common) != 0) continue;
        }
        // Set only on a match, so that an entry passed over stays free for a later movement.
        e.taken = true;
        return e.logged;
    }
    return nullptr;
}

}  // namespace gestiva::importer
