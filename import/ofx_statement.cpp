// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ofx_statement.h"

#include <dirent.h>
#include <fcntl.h>
#include <libofx/libofx.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "import/outside_file.h"
#include "import/progress.h"
#include "import/statement_values.h"
#include "import/terminal_safe_text.h"
#include "import/text_encoding.h"
#include "platform/file_beside.h"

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
// `text` is `bytes` lowered.
std::vector<TransactionText> transactionTexts(const std::string& bytes, const std::string& text) {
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
// `text` is `bytes` lowered.
std::optional<StatedBalance> ledgerBalance(const std::string& bytes, const std::string& text) {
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
    countMovement();
    auto& r = *static_cast<Reading*>(into);
    StatementMovement m;
    m.description = ofxDescription(data.name_valid ? data.name : "", data.memo_valid ? data.memo : "");
    if (data.fi_id_valid && data.fi_id[0] != '\0') m.bankId = std::string("FITID:") + data.fi_id;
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

// The folder libofx writes its copy of the statement in (it takes
// $TMPDIR): one of importa's own, so that a signal finds the copy and
// removes it. Plain static storage, as the handler reads it.
char scratchPath[4096] = {};
std::atomic<int> scratchHeld{0};

class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        if (tmp) oldTmp_ = tmp;
        hadTmp_ = tmp != nullptr;
        std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/gestiva-ofx-XXXXXX";
        if (pattern.size() >= sizeof scratchPath || !::mkdtemp(pattern.data()))
            throw StatementError{0, "la cartella dei file temporanei non si usa: " + std::string(std::strerror(errno))};
        path_ = pattern;
        std::memcpy(scratchPath, path_.c_str(), path_.size() + 1);
        scratchHeld.store(1);
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~ScratchFolder() {
        if (hadTmp_)
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        removeOfxCopyNow();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_, oldTmp_;
    bool hadTmp_ = false;
};

// Standard error into a file while libofx runs; its text afterwards.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(const std::string& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (saved_ >= 0 && fd >= 0) ::dup2(fd, 2);
        if (fd >= 0) ::close(fd);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    std::string text() const {
        restore();
        try {
            std::string t = outsideFileBytes(file_);
            return t.substr(0, 64 * 1024);
        } catch (const OutsideFileFailure&) {
            return {};
        }
    }

private:
    void restore() const {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::string file_;
    mutable int saved_ = -1;
};

// Ends the run when libofx has not finished in OfxSeconds: its copy and
// the suite's temporaries removed, `message` on standard error, exit 1.
class OfxDeadline {
public:
    explicit OfxDeadline(std::string message) : message_(std::move(message)), errors_(::dup(2)) {
        watch_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(OfxSeconds), [this] { return finished_; })) return;
            removeOfxCopyNow();
            gestiva::removeTemporaryFilesNow();
            clearProgress();
            if (errors_ >= 0) (void)!::write(errors_, message_.data(), message_.size());
            ::_exit(1);
        });
    }
    ~OfxDeadline() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watch_.join();
        if (errors_ >= 0) ::close(errors_);
    }
    OfxDeadline(const OfxDeadline&) = delete;
    OfxDeadline& operator=(const OfxDeadline&) = delete;

private:
    std::string message_;
    int errors_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watch_;
};

// Every <STMTTRN> closed by its </STMTTRN>: an OFX 1.x aggregate always is,
// and libofx takes minutes over a file that leaves thousands open.
// `text` is the file lowered.
void checkTransactionsClosed(const std::string& text, const std::vector<TransactionText>& texts) {
    std::size_t index = 0;
    for (std::size_t at = text.find("<stmttrn>"); at != std::string::npos; ++index) {
        const std::size_t next = text.find("<stmttrn>", at + 1);
        const std::size_t close = text.find("</stmttrn>", at);
        if (close == std::string::npos || close > next) {
            const int line = index < texts.size() ? texts[index].line : 0;
            throw StatementError{line, "<STMTTRN> senza il suo </STMTTRN>: ogni movimento OFX si chiude"};
        }
        at = next;
    }
}

// libofx's own reason for its failure, as its parser gives it: the first
// error, at its line of the statement (libofx numbers the lines of its
// copy, which starts at <OFX>).
std::string libofxReason(const std::string& messages, const std::string& bytes) {
    const std::size_t ofxAt = lowered(bytes.substr(0, std::min<std::size_t>(bytes.size(), 64 * 1024))).find("<ofx>");
    const int headerLines =
        ofxAt == std::string::npos
            ? 0
            : static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ofxAt), '\n'));
    std::size_t at = 0;
    std::string first;
    while (at < messages.size()) {
        const std::size_t end = std::min(messages.find('\n', at), messages.size());
        const std::string_view line = std::string_view(messages).substr(at, end - at);
        at = end + 1;
        // "/tmp/.../libofxtmpXXXXXX:49:6:E: element "BOGUS" undefined"
        const std::size_t mark = line.find(":E: ");
        if (mark != std::string_view::npos) {
            const std::string_view place = line.substr(0, mark);
            const std::size_t column = place.rfind(':');
            const std::size_t row = column == std::string_view::npos ? column : place.rfind(':', column - 1);
            int number = 0;
            if (row != std::string_view::npos)
                for (char c : place.substr(row + 1, column - row - 1))
                    number = number * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
            std::string reason(line.substr(mark + 4, 200));
            return ": riga " + std::to_string(number + headerLines) + ": " + reason + " (libofx)";
        }
        if (first.empty() && line.starts_with("LibOFX ERROR: ")) first = std::string(line.substr(14, 200));
    }
    if (!first.empty()) return ": " + first + " (libofx)";
    return " (libofx non lo legge per intero)";
}

}  // namespace

void removeOfxCopyNow() noexcept {
    if (scratchHeld.exchange(0) != 1) return;
    // open, getdents64, unlinkat and rmdir: calls a signal handler may make.
    const int fd = ::open(scratchPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                const char* name = entry->d_name;
                if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))))
                    ::unlinkat(fd, name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(scratchPath);
}

bool looksLikeOfx(const std::string& bytes) {
    const std::string head = lowered(bytes.substr(0, 4096));
    return head.find("ofxheader") != std::string::npos || head.find("<ofx>") != std::string::npos;
}

BankStatement readOfxStatement(const std::string& path, const std::string& bytes) {
    if (bytes.size() > LargestOfx)
        throw StatementError{0, "file OFX di " + std::to_string(bytes.size() / 1024) + " KiB, oltre i " +
                                    std::to_string(LargestOfx / 1024) + " KiB che si leggono"};
    Reading r;
    // The file's tags are looked for in one lowered copy of it.
    const std::string text = lowered(bytes);
    r.texts = transactionTexts(bytes, text);
    checkTransactionsClosed(text, r.texts);
    std::string messages;
    int status = 0;
    {
        ScratchFolder scratch;
        // libofx's messages are taken from standard error for the failure's
        // reason; the run ends with that failure if libofx takes too long.
        const OfxDeadline deadline(terminalSafe("importa: " + path + ": libofx non ha letto il file OFX in " +
                                                std::to_string(OfxSeconds) + " secondi\n"));
        ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
            ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
        ofx_ERROR_msg = 1;
        ofx_show_position = 0;
        const StandardErrorCapture capture(scratch.path() + "/messages");
        LibofxContextPtr context = libofx_get_new_context();
        ofx_set_transaction_cb(context, onTransaction, &r);
        status = libofx_proc_file(context, path.c_str(), OFX);
        libofx_free_context(context);
        messages = capture.text();
    }
    if (status != 0) throw StatementError{0, "il file OFX e' danneggiato" + libofxReason(messages, bytes)};
    if (r.statement.movements.size() != r.texts.size())
        throw StatementError{0, "il file OFX e' danneggiato (libofx legge " +
                                    std::to_string(r.statement.movements.size()) + " movimenti, il file ha " +
                                    std::to_string(r.texts.size()) + " <STMTTRN>)"};
    if (std::optional<StatedBalance> b = ledgerBalance(bytes, text)) r.statement.balances.push_back(std::move(*b));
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
