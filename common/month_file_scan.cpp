// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_file_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/field_bytes.h"
#include "common/month_file.h"
#include "common/number_reading.h"
#include "common/numbers.h"
#include "platform/disk.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

constexpr char CtrlZ = 26;

using field_bytes::ByteKind;
using field_bytes::kindOf;

bool isFieldEnd(const char* p) { return kindOf(p) == ByteKind::FieldEnd; }

// Without an exponent a number of at most 38 characters stays below
// 10^38, inside single precision: such a field cannot fail, and a number
// whose value is dropped needs no more looking at.
constexpr std::ptrdiff_t LongestSafeField = 38;

// Past the separator at `p` (which is a CR or an LF before `end`): CR with
// the line feed after it, or a lone LF.
const char* pastSeparator(const char* p, const char* end) {
    if (*p == '\r' && p + 1 < end && p[1] == '\n') return p + 2;
    return p + 1;
}

// The short path. It looks only at bytes in hand, which always end with a
// carriage return put after them (the sentinel), so that its loops need no
// test of the end: every loop stops at a CR. A field is taken only when its
// separator stands before `limit`.

// Past the separator at `q` (a CR or an LF before `limit`, so q + 1 can be
// looked at): CR with the line feed after it, or one byte.
const char* pastSeparatorAt(const char* q) { return q + 1 + (q[0] == '\r' && q[1] == '\n'); }

// One number field from `p` in the plain decimal form (readPlainDecimal):
// true, with the value and `p` past the separator, or false for any other
// text (which the general rule then reads).
[[gnu::always_inline]] inline bool plainNumberField(const char*& p, const char* limit, float& value) {
    const char* q = p;
    const std::optional<float> read = readPlainDecimalToStopper(q);
    if (!read || q >= limit || !isFieldEnd(q)) return false;
    value = *read;
    p = pastSeparatorAt(q);
    return true;
}

// A number whose value is dropped: true when its separator stands before
// `limit` and the field cannot fail. Without an exponent a field of at
// most 38 characters cannot; with one, a plain decimal text cannot.
#if defined(__SSE2__)
// The separators (CR, LF) and the exponent letters (E, e, D, d) among the
// 16 bytes from `q`, one bit each. The buffer has room to look so far
// past its sentinel.
struct Look16 {
    unsigned separators;
    unsigned letters;
};
[[gnu::always_inline]] inline Look16 look16(const char* q) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i separators =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    // Setting bit 5 makes "E" of "e" and "D" of "d", and no other byte either.
    const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i letters =
        _mm_or_si128(_mm_cmpeq_epi8(lower, _mm_set1_epi8('e')), _mm_cmpeq_epi8(lower, _mm_set1_epi8('d')));
    return {static_cast<unsigned>(_mm_movemask_epi8(separators)), static_cast<unsigned>(_mm_movemask_epi8(letters))};
}
#endif

// A number whose value is dropped: true when its separator stands before
// `limit` and the field cannot fail. Without an exponent a field of at
// most 38 characters cannot; with one, a plain decimal text cannot.
[[gnu::always_inline]] inline bool safeNumberField(const char*& p, const char* limit) {
#if defined(__SSE2__)
    const Look16 look = look16(p);
    if (look.separators != 0) {
        const unsigned at = static_cast<unsigned>(__builtin_ctz(look.separators));
        if ((look.letters & ((1u << at) - 1)) != 0) {
            float dropped = 0;
            return plainNumberField(p, limit, dropped);
        }
        const char* const q = p + at;
        if (q >= limit) return false;
        p = pastSeparatorAt(q);
        return true;
    }
#endif
    const char* q = p;
    ByteKind kind;
    while ((kind = kindOf(q)) == ByteKind::Plain) ++q;
    if (kind == ByteKind::ExponentLetter) {
        float dropped = 0;
        return plainNumberField(p, limit, dropped);
    }
    if (q >= limit || q - p > LongestSafeField) return false;
    p = pastSeparatorAt(q);
    return true;
}

// A text field: true, with its text, when its separator stands before `limit`.
[[gnu::always_inline]] inline bool textField(const char*& p, const char* limit, std::string_view& text) {
    const char* q = p;
#if defined(__SSE2__)
    for (;; q += 16)
        if (const unsigned separators = look16(q).separators) {
            q += __builtin_ctz(separators);
            break;
        }
#else
    while (!isFieldEnd(q)) ++q;
#endif
    if (q >= limit) return false;
    text = std::string_view(p, static_cast<std::size_t>(q - p));
    p = pastSeparatorAt(q);
    return true;
}

// The record path: a whole record of the plain form taken in one look.
// One wide compare of the 64 bytes from the record's start finds its five
// separators; the account code and the amount are read eight digits at a
// time; a record it cannot place (longer than the look, a separator other
// than a lone CR between fields, a number of another form) is left to the
// field-by-field path above, which reads it by the same rules.

// The separators (CR, LF), the line feeds and the exponent letters (E, e,
// D, d) among the 64 bytes from `q`, one bit each. The buffer has room to
// look so far past its sentinel.
struct Look64 {
    std::uint64_t separators;
    std::uint64_t lineFeeds;
    std::uint64_t letters;
};
[[gnu::always_inline]] inline Look64 look64(const char* q) {
    Look64 look{0, 0, 0};
#if defined(__SSE2__)
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + std::ptrdiff_t{16} * i));
        const __m128i lineFeeds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
        const __m128i separators = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), lineFeeds);
        const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i letters =
            _mm_or_si128(_mm_cmpeq_epi8(lower, _mm_set1_epi8('e')), _mm_cmpeq_epi8(lower, _mm_set1_epi8('d')));
        const unsigned shift = 16u * static_cast<unsigned>(i);
        look.separators |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(separators))} << shift;
        look.lineFeeds |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(lineFeeds))} << shift;
        look.letters |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(letters))} << shift;
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        const ByteKind kind = kindOf(q + i);
        look.separators |= std::uint64_t{kind == ByteKind::FieldEnd} << i;
        look.lineFeeds |= std::uint64_t{q[i] == '\n'} << i;
        look.letters |= std::uint64_t{kind == ByteKind::ExponentLetter} << i;
    }
#endif
    return look;
}

std::uint64_t eightBytes(const char* q) {
    std::uint64_t word;
    std::memcpy(&word, q, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;  // the first byte lowest
}

// How many of the eight bytes from `q` are digits before the first that is
// not one (8 when all are). A byte is a digit when its high half is 3 and
// adding 6 to it leaves the high half 3; a carry out of a byte that is not
// a digit only spoils the bytes after it.
[[gnu::always_inline]] inline unsigned leadingDigits(std::uint64_t word) {
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0u, Three = 0x3030303030303030u, Six = 0x0606060606060606u;
    const std::uint64_t other = ((word & High) ^ Three) | (((word + Six) & High) ^ Three);
    return other == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(other)) / 8u;
}

// The whole number the first `count` (0 to 7) digits of `word` make: the
// digits are moved up so that the ones left out are leading zeros, then
// joined in pairs, fours and eights.
[[gnu::always_inline]] inline std::uint64_t digitsValue(std::uint64_t word, unsigned count) {
    const unsigned half = 32u - 4u * count;  // two shifts of half make 64 - 8 x count, 64 included
    word = (word << half) << half;
    word = ((word & 0x0F0F0F0F0F0F0F0Fu) * 2561u) >> 8;
    word = ((word & 0x00FF00FF00FF00FFu) * 6553601u) >> 16;
    return ((word & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// The shape of a number field from `p` up to its separator at `end` in the
// plain form (readPlainDecimal) with at most seven digits before the point
// and seven after it: where its digits stand and the power of ten they are
// scaled by; `plain` false for any other text.
struct PlainShape {
    bool plain = false;
    bool negative = false;
    unsigned wholeDigits = 0;
    unsigned fractionDigits = 0;
    std::uint64_t wholeWord = 0;  // the eight bytes from the first digit before the point
    std::uint64_t fractionWord = 0;
    int exponent = 0;
};
[[gnu::always_inline]] inline PlainShape plainShape(const char* p, const char* end) {
    const auto digitAt = [](const char* q) { return static_cast<unsigned>(static_cast<unsigned char>(*q) - '0'); };
    PlainShape shape;
    while (*p == ' ') ++p;
    shape.negative = *p == '-';
    p += shape.negative || *p == '+';
    shape.wholeWord = eightBytes(p);
    shape.wholeDigits = leadingDigits(shape.wholeWord);
    const char* q = p + shape.wholeDigits;
    if (*q == '.') {
        shape.fractionWord = eightBytes(q + 1);
        shape.fractionDigits = leadingDigits(shape.fractionWord);
        q += 1 + shape.fractionDigits;
    }
    if (shape.wholeDigits == 8 || shape.fractionDigits == 8 || shape.wholeDigits + shape.fractionDigits == 0)
        return shape;
    shape.exponent = -static_cast<int>(shape.fractionDigits);
    if ((*q | 0x20) == 'e' || (*q | 0x20) == 'd') {
        ++q;
        const bool negativeExponent = *q == '-';
        q += negativeExponent || *q == '+';
        int written = 0;
        const char* const exponentStart = q;
        for (; digitAt(q) < 10 && q - exponentStart < 3; ++q) written = written * 10 + static_cast<int>(digitAt(q));
        if (q == exponentStart) return shape;
        shape.exponent += negativeExponent ? -written : written;
        if (shape.exponent < -10 || shape.exponent > 10) return shape;
    }
    while (*q == ' ') ++q;
    shape.plain = q == end;
    return shape;
}

// The value readPlainDecimal gives a number field of the plain shape above
// (the digits as one whole number, divided or multiplied once by a power
// of ten that single precision holds exactly): true with it, false for
// any other text.
[[gnu::always_inline]] inline bool quickNumber(const char* p, const char* end, float& value) {
    static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    static constexpr std::uint64_t WholePowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    constexpr std::uint64_t MaxExactWhole = 1u << 24;
    const PlainShape shape = plainShape(p, end);
    if (!shape.plain) return false;
    const std::uint64_t digits = digitsValue(shape.wholeWord, shape.wholeDigits) * WholePowers[shape.fractionDigits] +
                                 digitsValue(shape.fractionWord, shape.fractionDigits);
    if (digits > MaxExactWhole) return false;
    // A division or multiplication by 1 is exact: a whole number keeps its value.
    const float whole = static_cast<float>(digits);
    const float magnitude =
        shape.exponent < 0 ? whole / PowersOfTen[-shape.exponent] : whole * PowersOfTen[shape.exponent];
    value = shape.negative ? -magnitude : magnitude;
    return true;
}

// A number whose value is dropped: true when it cannot fail, that is when
// it is of at most 38 characters without an exponent letter, or of the
// plain shape with at most seven digits (so below 2^24 as a whole number:
// a plain decimal text, which cannot fail).
[[gnu::always_inline]] inline bool quickSafeNumber(const char* p, const char* end, bool letters) {
    if (!letters) return end - p <= LongestSafeField;
    const PlainShape shape = plainShape(p, end);
    return shape.plain && shape.wholeDigits + shape.fractionDigits <= 7;
}

// A whole record from `p`: true, with its fields and `p` past its end, when
// its five separators stand in the 64 bytes from `p` and before `limit`,
// the first four are lone carriage returns and the fifth a carriage return
// (with the line feed after it skipped), and its numbers are of the form
// quickNumber reads; a number whose value is dropped needs only to be one
// that cannot fail (quickSafeNumber).
[[gnu::always_inline]] inline bool quickRecord(const char*& p, const char* limit, OperationView& r,
                                               OperationFields fields) {
    const Look64 look = look64(p);
    std::uint64_t rest = look.separators | (std::uint64_t{1} << 63);  // a stop: no record ends there
    unsigned at[5];
    for (unsigned& a : at) {
        a = static_cast<unsigned>(__builtin_ctzll(rest));
        rest &= rest - 1;
        rest |= std::uint64_t{1} << 63;
    }
    if (at[4] >= 63 || p + at[4] >= limit) return false;
    const std::uint64_t five = look.separators & ((std::uint64_t{2} << at[4]) - 1);
    if ((look.lineFeeds & five) != 0) return false;
    const auto span = [](unsigned from, unsigned to) {  // bits from .. to - 1
        return ((std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
    };
    if (fields == OperationFields::All) {
        if (!quickNumber(p, p + at[0], r.date) || !quickNumber(p + at[3] + 1, p + at[4], r.balance)) return false;
    } else {
        if (!quickSafeNumber(p, p + at[0], (look.letters & span(0, at[0])) != 0) ||
            !quickSafeNumber(p + at[3] + 1, p + at[4], (look.letters & span(at[3] + 1, at[4])) != 0))
            return false;
        r.date = r.balance = 0;
    }
    if (!quickNumber(p + at[0] + 1, p + at[1], r.accountCode) || !quickNumber(p + at[2] + 1, p + at[3], r.amount))
        return false;
    r.note = std::string_view(p + at[1] + 1, at[2] - at[1] - 1);
    p += at[4] + 1 + ((look.lineFeeds >> (at[4] + 1)) & 1);
    return true;
}

}  // namespace

long long operationSlots(long long lastSlot) {
    if (lastSlot < 0) return 0;
    return lastSlot == LLONG_MAX ? lastSlot : lastSlot + 1;
}

MonthFileScan::MonthFileScan(std::size_t pieceBytes) : pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

MonthFileScan::~MonthFileScan() = default;

void MonthFileScan::open(Disk& disk, std::string_view name) {
    close();
    file_ = disk.openFile(name);
}

bool MonthFileScan::openIfPresent(Disk& disk, std::string_view name) {
    close();
    file_ = disk.openFileIfPresent(name);
    return file_ != nullptr;
}

void MonthFileScan::openBytes(std::string_view bytes) {
    close();
    memory_ = bytes;
}

void MonthFileScan::openPart(Disk& disk, std::string_view name, std::uint64_t start, std::uint64_t length) {
    close();
    file_ = disk.openFile(name);
    file_->seek(start);
    sourceLeft_ = length;
}

void MonthFileScan::close() {
    file_.reset();
    memory_ = {};
    memoryPos_ = 0;
    sourceLeft_ = UINT64_MAX;
    endedByMark_ = false;
    pos_ = end_ = 0;
    sourceDone_ = false;
    started_ = false;
}

void MonthFileScan::rewind() {
    if (file_) file_->rewind();
    endedByMark_ = false;
    memoryPos_ = 0;
    pos_ = end_ = 0;
    sourceDone_ = false;
    started_ = false;
}

std::size_t MonthFileScan::readSource(char* into, std::size_t most) {
    if (file_) {
        const std::size_t got = file_->read(into, static_cast<std::size_t>(std::min<std::uint64_t>(most, sourceLeft_)));
        if (sourceLeft_ != UINT64_MAX) sourceLeft_ -= got;
        return got;
    }
    const std::size_t n = std::min(most, memory_.size() - memoryPos_);
    if (n > 0) std::memcpy(into, memory_.data() + memoryPos_, n);
    memoryPos_ += n;
    return n;
}

bool MonthFileScan::refill() {
    started_ = true;
    if (sourceDone_) return false;
    const std::size_t left = end_ - pos_;
    if (pos_ > 0 && left > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, left);
    pos_ = 0;
    end_ = left;
    // One piece at first; more only when a single field fills the buffer.
    // The padding after the data holds the sentinel and lets the short path
    // look at 16 bytes at a time.
    if (buffer_.empty()) buffer_.resize(pieceBytes_ + Padding);
    if (left + Padding == buffer_.size()) buffer_.resize(2 * (buffer_.size() - Padding) + Padding);
    const std::size_t got = readSource(buffer_.data() + end_, buffer_.size() - Padding - left);
    bool more = got > 0;
    if (got == 0) sourceDone_ = true;
    const char* const fresh = buffer_.data() + end_;
    if (const void* z = got > 0 ? std::memchr(fresh, CtrlZ, got) : nullptr) {
        end_ += static_cast<std::size_t>(static_cast<const char*>(z) - fresh);
        sourceDone_ = true;
        endedByMark_ = true;
        more = static_cast<const char*>(z) != fresh;
    } else {
        end_ += got;
    }
    buffer_[end_] = '\r';  // the sentinel
    return more;
}

bool MonthFileScan::atEnd() {
    if (pos_ < end_) return false;
    return !refill();
}

bool MonthFileScan::holdsNoData() {
    if (!started_) refill();
    // Nothing has been read yet: the data are empty when the first piece is.
    return pos_ == 0 && end_ == 0 && sourceDone_;
}

std::string_view MonthFileScan::field() {
    if (atEnd()) raise(err::PastEnd, "month file field past the end");
    std::size_t at = pos_;
    for (;;) {
        const char* const bytes = buffer_.data();
        const char* p = bytes + at;
        const char* const end = bytes + end_;
        while (p < end && !isFieldEnd(p)) ++p;
        // A separator is known whole unless it is a CR at the very end of
        // the bytes in hand, which a line feed may still follow.
        const bool whole = p < end && (*p == '\n' || p + 1 < end || sourceDone_);
        if (whole || (p == end && sourceDone_)) {
            const std::size_t start = pos_;
            const std::size_t length = static_cast<std::size_t>(p - bytes) - start;
            pos_ = p == end ? end_ : static_cast<std::size_t>(pastSeparator(p, end) - bytes);
            return std::string_view(bytes + start, length);
        }
        const std::size_t looked = static_cast<std::size_t>(p - bytes) - pos_;
        refill();  // moves the field to the front of the buffer
        at = pos_ + looked;
    }
}

float MonthFileScan::number() {
    // A plain decimal field whose separator is in hand is read where it
    // stands; anything else is taken whole and read by the general rule.
    const char* const bytes = buffer_.data();
    const char* p = bytes + pos_;
    float value = 0;
    if (pos_ < end_ && plainNumberField(p, shortLimit(), value)) {
        pos_ = static_cast<std::size_t>(p - bytes);
        return value;
    }
    const std::string_view text = field();
    return monthFileNumberValue(text);
}

void MonthFileScan::skipNumber() {
    const char* const bytes = buffer_.data();
    const char* p = bytes + pos_;
    if (pos_ < end_ && safeNumberField(p, shortLimit())) {
        pos_ = static_cast<std::size_t>(p - bytes);
        return;
    }
    const std::string_view text = field();
    bool exponent = false;
    for (const char c : text)
        if (kindOf(&c) == ByteKind::ExponentLetter) exponent = true;
    if (exponent || static_cast<std::ptrdiff_t>(text.size()) > LongestSafeField) (void)monthFileNumberValue(text);
}

bool MonthFileScan::skipRows(long long accounts) {
    for (long long k = 1; k <= accounts; ++k) {
        if (atEnd()) return false;
        for (int i = 0; i < 4; ++i) (void)number();
    }
    return true;
}

bool MonthFileScan::skipResultsAndRows(long long accounts) {
    for (std::size_t i = 0; i < MonthResultCount; ++i) (void)number();
    return skipRows(accounts);
}

MonthResults MonthFileScan::readResultsSkippingRows(long long accounts) {
    MonthResults results{};
    for (float& result : results) result = number();
    if (!skipRows(accounts)) raise(err::PastEnd, "month file ends among its account rows");
    return results;
}

void MonthFileScan::skipHead(long long accounts) {
    (void)readResultsSkippingRows(accounts);
    skipNumber();  // the opening balance
}

const char* MonthFileScan::shortLimit() const {
    const char* const end = buffer_.data() + end_;
    return sourceDone_ || end_ == pos_ ? end : end - 1;
}

std::size_t MonthFileScan::shortRun(OperationView* out, std::size_t most, OperationFields fields) {
    const char* const bytes = buffer_.data();
    const char* const limit = shortLimit();
    const char* p = bytes + pos_;
    std::size_t n = 0;
    if (fields == OperationFields::All) {
        for (; n < most && p < limit; ++n) {
            OperationView& r = out[n];
            if (quickRecord(p, limit, r, fields)) continue;
            const char* q = p;
            if (!(plainNumberField(q, limit, r.date) && plainNumberField(q, limit, r.accountCode) &&
                  textField(q, limit, r.note) && plainNumberField(q, limit, r.amount) &&
                  plainNumberField(q, limit, r.balance)))
                break;
            p = q;
        }
    } else {
        for (; n < most && p < limit; ++n) {
            OperationView& r = out[n];
            if (quickRecord(p, limit, r, fields)) continue;
            const char* q = p;
            if (!(safeNumberField(q, limit) && plainNumberField(q, limit, r.accountCode) &&
                  textField(q, limit, r.note) && plainNumberField(q, limit, r.amount) && safeNumberField(q, limit)))
                break;
            r.date = r.balance = 0;
            p = q;
        }
    }
    pos_ = static_cast<std::size_t>(p - bytes);
    return n;
}

bool MonthFileScan::recordInHand() const {
    const char* const limit = shortLimit();
    int separators = 0;
    for (const char* p = buffer_.data() + pos_; p < limit && separators < 5; ++p)
        if (isFieldEnd(p)) {
            ++separators;
            if (*p == '\r' && p + 1 < limit && p[1] == '\n') ++p;
        }
    return separators == 5;
}

bool MonthFileScan::moreForRecord() {
    // Only when the buffer has room for more, and the record is cut off.
    if (sourceDone_ || (pos_ == 0 && end_ + Padding == buffer_.size()) || recordInHand()) return false;
    return refill();
}

void MonthFileScan::generalRecord(OperationView& out, OperationFields fields) {
    const bool all = fields == OperationFields::All;
    if (all)
        out.date = number();
    else {
        skipNumber();
        out.date = 0;
    }
    out.accountCode = number();
    note_.assign(field());
    out.note = note_;
    out.amount = number();
    if (all)
        out.balance = number();
    else {
        skipNumber();
        out.balance = 0;
    }
}

}  // namespace gestiva
