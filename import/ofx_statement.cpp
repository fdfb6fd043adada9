// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ofx_statement.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "import/statement_values.h"
#include "import/text_encoding.h"

namespace gestiva::importer {

namespace {

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The dates of one <STMTTRN> as the file writes them: libofx turns them
// into instants of the machine's time zone, which can move a day to the
// next or the one before, and takes an unreadable date for today.
struct TransactionText {
    int line = 0;  // of the <STMTTRN>
    struct Field {
        int line = 0;
        std::string text;  // empty: not in the transaction
    };
    Field posted, user, available;
};

// The text of a leaf element (SGML, whose leaves have no closing tag, or
// XML): up to the next tag or the end of its line, trimmed.
std::string leafText(const std::string& bytes, std::size_t from) {
    std::size_t end = from;
    while (end < bytes.size() && bytes[end] != '<' && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    while (from < end && (bytes[from] == ' ' || bytes[from] == '\t')) ++from;
    while (end > from && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t')) --end;
    return bytes.substr(from, end - from);
}

// Each <STMTTRN> of the file, in order: libofx hands the transactions over
// in the same order but without their place or their dates as written.
std::vector<TransactionText> transactionTexts(const std::string& bytes) {
    const std::string text = lowered(bytes);
    std::vector<TransactionText> found;
    int line = 1;
    std::size_t counted = 0;
    const auto lineAt = [&](std::size_t at) {
        for (; counted < at; ++counted)
            if (text[counted] == '\n') ++line;
        return line;
    };
    std::size_t closing = 0;
    for (std::size_t at = text.find("<stmttrn>"); at != std::string::npos;) {
        TransactionText t;
        t.line = lineAt(at);
        const std::size_t next = text.find("<stmttrn>", at + 1);
        if (closing != std::string::npos && closing < at) closing = text.find("</stmttrn>", at);
        const std::string_view block = std::string_view(text).substr(at, std::min(closing, next) - at);
        const auto field = [&](std::string_view tag, TransactionText::Field& into) {
            const std::size_t inBlock = block.find(tag);
            if (inBlock == std::string_view::npos) return;
            const std::size_t tagAt = at + inBlock;
            into.line = lineAt(tagAt);
            into.text = leafText(bytes, tagAt + tag.size());
        };
        field("<dtposted>", t.posted);
        field("<dtuser>", t.user);
        field("<dtavail>", t.available);
        found.push_back(std::move(t));
        at = next;
    }
    return found;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// n digits at `at`, or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!isDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// An OFX date: YYYYMMDD, then optionally the time HHMMSS (or HHMM) with
// its milliseconds (.XXX) and the zone [+h[.mm]:NAME]. The day is the one
// written, whatever the time and zone after it; those are only checked.
struct OfxDateReading {
    std::optional<StatementDate> date;
    bool zoneOutOfRange = false;
};

OfxDateReading ofxDate(std::string_view text) {
    OfxDateReading r;
    const StatementDate d{digitsAt(text, 6, 2), digitsAt(text, 4, 2), digitsAt(text, 0, 4)};
    if (d.year < 1 || !isCalendarDate(d)) return r;
    std::size_t at = 8;
    std::size_t timeDigits = 0;
    while (at + timeDigits < text.size() && isDigit(text[at + timeDigits])) ++timeDigits;
    if (timeDigits != 0 && timeDigits != 4 && timeDigits != 6) return r;
    if (timeDigits > 0) {
        const int hours = digitsAt(text, at, 2), minutes = digitsAt(text, at + 2, 2);
        const int seconds = timeDigits == 6 ? digitsAt(text, at + 4, 2) : 0;
        if (hours > 23 || minutes > 59 || seconds > 60) return r;
        at += timeDigits;
        if (at < text.size() && text[at] == '.') {
            std::size_t n = 0;
            while (at + 1 + n < text.size() && isDigit(text[at + 1 + n])) ++n;
            if (n < 1 || n > 3) return r;
            at += 1 + n;
        }
    }
    if (at < text.size()) {
        // [-5:EST], [+1], [+5.30:IST], [0:GMT]
        if (text[at] != '[' || text.back() != ']') return r;
        std::string_view zone = text.substr(at + 1, text.size() - at - 2);
        zone = zone.substr(0, zone.find(':'));
        bool negative = false;
        if (!zone.empty() && (zone[0] == '+' || zone[0] == '-')) {
            negative = zone[0] == '-';
            zone.remove_prefix(1);
        }
        const std::size_t point = zone.find('.');
        const std::string_view hoursText = zone.substr(0, point);
        const std::string_view minutesText = point == std::string_view::npos ? "" : zone.substr(point + 1);
        if (hoursText.empty() || hoursText.size() > 2 || minutesText.size() > 2 ||
            (point != std::string_view::npos && minutesText.empty()))
            return r;
        const int hours = digitsAt(hoursText, 0, hoursText.size());
        const int minutes = minutesText.empty() ? 0 : digitsAt(minutesText, 0, minutesText.size());
        if (hours < 0 || minutes < 0 || minutes > 59) return r;
        const int offset = (negative ? -1 : 1) * (hours * 60 + minutes);
        if (offset < -12 * 60 || offset > 14 * 60) {
            r.zoneOutOfRange = true;
            return r;
        }
    }
    r.date = d;
    return r;
}

// The date of a field, or the statement's failure at its line.
std::optional<StatementDate> dateOf(const TransactionText::Field& f, const char* tag) {
    if (f.text.empty() && f.line == 0) return std::nullopt;
    const OfxDateReading r = ofxDate(f.text);
    if (r.zoneOutOfRange)
        throw StatementError{f.line, std::string("fuso orario fuori da -12..+14 (") + tag + "): '" + f.text + "'"};
    if (!r.date) throw StatementError{f.line, std::string("data non leggibile (") + tag + "): '" + f.text + "'"};
    return r.date;
}

// The bank's balance, <LEDGERBAL>: <BALAMT> at the day of <DTASOF>, read
// from the file's text as the movements' dates are. Nothing when the file
// has none, or none readable.
std::optional<StatedBalance> ledgerBalance(const std::string& bytes) {
    const std::string text = lowered(bytes);
    const std::size_t at = text.find("<ledgerbal>");
    if (at == std::string::npos) return std::nullopt;
    std::size_t end = text.find("</ledgerbal>", at);
    if (end == std::string::npos) end = std::min(text.find("<availbal>", at), text.find("</stmtrs>", at));
    const std::string_view block = std::string_view(text).substr(at, end == std::string::npos ? end : end - at);
    const std::size_t amountAt = block.find("<balamt>");
    const std::size_t dateAt = block.find("<dtasof>");
    if (amountAt == std::string_view::npos || dateAt == std::string_view::npos) return std::nullopt;
    const std::optional<StatementAmount> amount = statementAmount(leafText(bytes, at + amountAt + 8));
    const OfxDateReading date = ofxDate(leafText(bytes, at + dateAt + 8));
    if (!amount || !date.date) return std::nullopt;
    StatedBalance b;
    b.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    b.date = date.date;
    b.amountText = amount->text;
    b.negative = amount->negative;
    return b;
}

struct Reading {
    BankStatement statement;
    std::vector<TransactionText> texts;
};

// The characters of UTF-8 or single-byte text: bytes that do not continue
// a UTF-8 sequence.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool beginsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(start[i])) return false;
    }
    return true;
}

}  // namespace

std::string ofxDescription(std::string_view name, std::string_view memo) {
    const auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        return t;
    };
    name = trim(name);
    memo = trim(memo);
    if (name.empty()) return std::string(memo);
    if (memo.empty()) return std::string(name);
    if (beginsWithNoCase(memo, name)) return std::string(memo);
    if (characterCount(name) >= OfxNameLength) return std::string(name) + " " + std::string(memo);
    return std::string(name);
}

namespace {

extern "C" int onTransaction(const struct OfxTransactionData data, void* into) {
    auto& r = *static_cast<Reading*>(into);
    StatementMovement m;
    m.description = ofxDescription(data.name_valid ? data.name : "", data.memo_valid ? data.memo : "");
    if (data.amount_valid) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", std::fabs(data.amount));
        m.amountText = text;
        m.moneyIn = data.amount >= 0;
    }
    // A transaction without its amount is told by its missing field once
    // the file has been read; the dates are read from the file's text.
    if (!data.amount_valid) m.amountText.clear();
    r.statement.movements.push_back(std::move(m));
    return 0;
}

}  // namespace

bool looksLikeOfx(const std::string& bytes) {
    const std::string head = lowered(bytes.substr(0, 4096));
    return head.find("ofxheader") != std::string::npos || head.find("<ofx>") != std::string::npos;
}

BankStatement readOfxStatement(const std::string& path, const std::string& bytes) {
    // libofx writes its parser's messages to standard error unless told
    // not to; its failure is told here, in Italian, instead.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    Reading r;
    r.texts = transactionTexts(bytes);
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, onTransaction, &r);
    const int status = libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    if (status != 0) throw StatementError{0, "il file OFX e' danneggiato (libofx non lo legge per intero)"};
    if (r.statement.movements.size() != r.texts.size())
        throw StatementError{0, "il file OFX e' danneggiato (libofx legge " +
                                    std::to_string(r.statement.movements.size()) + " movimenti, il file ha " +
                                    std::to_string(r.texts.size()) + " <STMTTRN>)"};
    if (std::optional<StatedBalance> b = ledgerBalance(bytes)) r.statement.balances.push_back(std::move(*b));
    for (std::size_t i = 0; i < r.texts.size(); ++i) {
        StatementMovement& m = r.statement.movements[i];
        const TransactionText& t = r.texts[i];
        m.line = t.line;
        const std::optional<StatementDate> posted = dateOf(t.posted, "DTPOSTED");
        if (!posted) throw StatementError{m.line, "movimento OFX senza data (DTPOSTED)"};
        m.booking = *posted;
        (void)dateOf(t.user, "DTUSER");
        m.value = dateOf(t.available, "DTAVAIL");
        if (m.amountText.empty()) throw StatementError{m.line, "movimento OFX senza importo (TRNAMT)"};
        if (!isUtf8(m.description)) m.description = statementTextAsUtf8(m.description);
    }
    return std::move(r.statement);
}

}  // namespace gestiva::importer
