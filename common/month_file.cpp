// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/file_failure.h"
#include "common/field_bytes.h"
#include "common/number_reading.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {
// Turns a month's figures into month file bytes and back. MonthFileText appends fields with their
// separators, and writeMonthFile puts the finished bytes on disk. MonthFileReader holds the whole
// file in memory and moves one position forward through it, field by field. The head and operation
// functions sit on top and fix the field order, so a change to a write function needs the same
// change in its read function. The opening balance belongs to neither: the caller handles it
// between the head and the operations.
constexpr char CtrlZ = 26;
constexpr char Separator = '\r';
}  // namespace

std::string monthFileName(std::string_view yearText, std::string_view monthText) {
    std::string month(monthText);
    // Only a one-character text is padded; an empty or longer one goes into the name unchanged.
    if (month.size() == 1) month.insert(0, "0");
    return "CA" + std::string(yearText) + "M" + month + ".CCA";
}

void MonthFileText::number(float value) {
    bytes_ += plainNumber(value);
    bytes_.push_back(Separator);
}

void MonthFileText::text(std::string_view value) {
    bytes_ += value;
    bytes_.push_back(Separator);
}

// The last field has already left its CR, so adding a line feed gives CR LF. With no field before
// it, the lone line feed would be read back as an empty field.
void MonthFileText::endRecord() { bytes_.push_back('\n'); }

FileIdentity writeMonthFile(Machine& m, std::string_view name, std::string_view bytes) {
    // The identity is asked for only after the commit, and a failure at any of these steps leaves
    // with the file's name attached.
    return onFile(name, [&] {
        auto file = m.disk().createFile(name);
        file->write(bytes);
        file->commit();
        return file->identity();
    });
}

MonthFileReader::MonthFileReader(std::string bytes) : bytes_(std::move(bytes)) {
    // Fixing the end here, at the first byte 26 or at the size, lets every later read test one
    // bound.
    end_ = bytes_.find(CtrlZ);
    if (end_ == std::string::npos) end_ = bytes_.size();
}

MonthFileReader MonthFileReader::open(Machine& m, std::string_view name) {
    return onFile(name, [&] { return MonthFileReader(m.disk().readFile(name)); });
}

bool MonthFileReader::atEnd() const { return pos_ >= end_; }

// Tests the end, not the position, so the answer stays the same after fields have been read.
bool MonthFileReader::holdsNoData() const { return end_ == 0; }

namespace {

using field_bytes::ByteKind;
using field_bytes::kindOf;

// The end of the field that starts at `p`: its first CR or LF, or `end`.
const char* fieldEnd(const char* p, const char* end) {
    while (p < end && kindOf(p) != ByteKind::FieldEnd) ++p;
    return p;
}

// The same, telling also whether an exponent letter stands in the field.
const char* numberFieldEnd(const char* p, const char* end, bool& exponent) {
    // The flag is only ever set, not cleared, so the caller must start it at false.
    for (; p < end; ++p) {
        const ByteKind kind = kindOf(p);
        if (kind == ByteKind::FieldEnd) break;
        if (kind == ByteKind::ExponentLetter) exponent = true;
    }
    return p;
}

// Past the separator at `p`: CR with the line feed after it, or a lone LF.
const char* pastSeparator(const char* p, const char* end) {
    // At `end` nothing is skipped, so the last field may lack a separator. CR LF counts as one
    // separator, while two CRs in a row enclose an empty field.
    if (p < end && *p == '\r') {
        ++p;
        if (p < end && *p == '\n') ++p;
    } else if (p < end) {
        ++p;  // a lone line feed
    }
    return p;
}
}  // namespace

std::string_view MonthFileReader::field() {
    if (atEnd()) raise(err::PastEnd, "month file field past the end");
    const char* const bytes = bytes_.data();
    const char* const start = bytes + pos_;
    const char* const end = bytes + end_;
    const char* const p = fieldEnd(start, end);
    pos_ = static_cast<std::size_t>(pastSeparator(p, end) - bytes);
    return std::string_view(start, static_cast<std::size_t>(p - start));
}

float monthFileNumberValue(std::string_view text) {
    // The test comes before the conversion, so such a text gives the damaged-file error. That
    // error is a RunError too, and handlers of RunError also catch it.
    if (isNonFiniteText(text)) throw DamagedMonthFile("month file number not finite: " + std::string(text));
    return numberValue(text);
}

std::string MonthFileReader::text() { return std::string(field()); }

float MonthFileReader::number() {
    // Most fields are plain decimal texts: read them where they stand, in
    // one pass, when the field ends right after the number.
    const char* const bytes = bytes_.data();
    const char* p = bytes + pos_;
    const char* const end = bytes + end_;
    if (const std::optional<float> value = readPlainDecimal(p, end)) {
        // The position moves only once the number is known to fill its field. Otherwise `p` is
        // dropped and field() reads the same field again from its first byte, raising 62 if there
        // is none.
        if (p == end || *p == '\r' || *p == '\n') {
            pos_ = static_cast<std::size_t>(pastSeparator(p, end) - bytes);
            return *value;
        }
    }
    const std::string_view text = field();
    return monthFileNumberValue(text);
}

void MonthFileReader::skipNumber() {
    // Without an exponent a number of at most 38 digits stays below 10^38,
    // inside single precision: such a field cannot fail.
    constexpr std::size_t LongestSafeField = 38;
    if (atEnd()) raise(err::PastEnd, "month file field past the end");
    const char* const bytes = bytes_.data();
    const char* const start = bytes + pos_;
    const char* const end = bytes + end_;
    bool exponent = false;
    const char* const p = numberFieldEnd(start, end, exponent);
    // The position has not moved yet, so number() reads this same field and raises whatever it
    // would raise. "1E39" goes this way because of its letter, and so does a field of 39
    // characters; "1250.5" is just stepped over.
    if (exponent || static_cast<std::size_t>(p - start) > LongestSafeField) {
        (void)number();
        return;
    }
    pos_ = static_cast<std::size_t>(pastSeparator(p, end) - bytes);
}

MonthFileHead readMonthFileHead(MonthFileReader& in, long long accounts) {
    MonthFileHead head;
    for (float& v : head.results) v = in.number();
    for (long long k = 1; k <= accounts; ++k) {
        // The end is tested only between rows. With 5 accounts and a file ending after row 3, the
        // head keeps three rows and is incomplete; an end inside row 3 raises 62 from number().
        if (in.atEnd()) {
            head.complete = false;
            break;
        }
        MonthAccountRow row{};
        for (float& v : row) v = in.number();
        head.accountRows.push_back(row);
    }
    return head;
}

// No row count is written, so readMonthFileHead must later be given the number of rows passed
// here.
void writeMonthFileHead(MonthFileText& out, const MonthResults& results, std::span<const MonthAccountRow> accountRows) {
    for (float v : results) out.number(v);
    out.endRecord();
    for (const MonthAccountRow& row : accountRows) {
        for (float v : row) out.number(v);
        out.endRecord();
    }
}

MonthOperationRecord readOperationRecord(MonthFileReader& in) {
    MonthOperationRecord r;
    readOperationRecord(in, r);
    return r;
}

void readOperationRecord(MonthFileReader& in, MonthOperationRecord& record) {
    record.date = in.number();
    record.accountCode = in.number();
    // The view is copied into the note at once, so the record does not depend on the reader's
    // lifetime. If a later field fails, the fields already read stay changed in `record`.
    record.note.assign(in.field());
    record.amount = in.number();
    record.balance = in.number();
}

void writeOperationRecord(MonthFileText& out, const MonthOperationRecord& record) {
    out.number(record.date);
    out.number(record.accountCode);
    out.text(record.note);
    out.number(record.amount);
    out.number(record.balance);
    out.endRecord();
}

}  // namespace gestiva
