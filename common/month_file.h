// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month file: one month of the ledger written as text. Its records, in
// order: the results (nine numbers), one account row of four numbers per
// account of the chart in use, the opening balance, then one operation
// record (date, account code, note, amount, balance) per operation up to
// the end of the file. Nothing in the file says how many account rows or
// operations it holds.
//
// Every field is followed by one separator: a carriage return (13) inside
// a record, CR LF after a record's last field. Numbers are written in the
// plain number form, texts as they are.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace gestiva {

// "CA" + year text + "M" + month text + ".CCA"; a one-character month text
// gets a "0" in front: ("992", "3") -> "CA992M03.CCA".
std::string monthFileName(std::string_view yearText, std::string_view monthText);

// Builds the bytes of a month file, field by field.
class MonthFileText {
public:
    void number(float value);           // plain number form and CR
    void text(std::string_view value);  // the text as it is and CR
    void endRecord();                   // the last separator becomes CR LF
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Writes `bytes` as the file `name` (drive prefix allowed), replacing a
// file of that name only once everything is written. Throws the disk's
// RunErrors; a failed write leaves the old file whole, so the whole call can
// be retried. Gives the file as it was put in place.
FileIdentity writeMonthFile(Machine& m, std::string_view name, std::string_view bytes);

// A month file holding what no program of the suite writes there (a number
// that is not finite): the file is damaged. Reported as reading past the
// end (62) where no reader takes it for what it is.
class DamagedMonthFile : public RunError {
public:
    explicit DamagedMonthFile(std::string detail) : RunError(err::PastEnd, std::move(detail)) {}
};

// The value of a number field of a month file by the general rule, for the
// fields the readers' short paths do not take: numberValue, but a text that
// is not finite (« INF ») throws DamagedMonthFile.
float monthFileNumberValue(std::string_view text);

// Reads the fields of a month file.
class MonthFileReader {
public:
    explicit MonthFileReader(std::string bytes);
    // Reads the file `name` through the machine's disk (53 when missing).
    static MonthFileReader open(Machine& m, std::string_view name);

    // True when no bytes remain, or the next one is byte 26 (Ctrl-Z).
    bool atEnd() const;
    // True when the file holds no data at all (empty, or byte 26 first).
    bool holdsNoData() const;

    // The next field's text, whole, up to its separator (CR, with a line
    // feed after it skipped; a lone LF also ends a field). Throws RunError
    // err::PastEnd (62) at the end.
    std::string text();
    // The same text as a view into the reader's bytes, valid while the
    // reader lives; nothing is copied.
    std::string_view field();
    // numberValue of the next field's text. Throws 62 at the end, and
    // DamagedMonthFile for a number that is not finite (« INF »).
    float number();
    // Reads the next number field and drops its value; fails exactly as
    // number() would (62 at the end, 6 for a number beyond single
    // precision), without working the value out when it cannot fail.
    void skipNumber();

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

// The results record and the account rows, read by every reader of month
// files.
inline constexpr std::size_t MonthResultCount = 9;
using MonthResults = std::array<float, MonthResultCount>;  // totalIncome .. finalBalance
using MonthAccountRow = std::array<float, 4>;              // income, expense, income %, expense %

struct MonthFileHead {
    MonthResults results{};
    std::vector<MonthAccountRow> accountRows;  // row k at index k - 1
    bool complete = true;                      // false: the file ended before all account rows
};

// Reads the nine results (62 when the file ends inside them) and then, for
// k = 1 .. accounts, stops with complete = false when the file is at its
// end, or reads account row k (62 when it ends inside the row).
MonthFileHead readMonthFileHead(MonthFileReader& in, long long accounts);

// Writes the results record and the account rows.
void writeMonthFileHead(MonthFileText& out, const MonthResults& results, std::span<const MonthAccountRow> accountRows);

// One operation record as it stands in the file.
struct MonthOperationRecord {
    float date = 0;
    float accountCode = 0;
    std::string note;
    float amount = 0;
    float balance = 0;
    friend bool operator==(const MonthOperationRecord&, const MonthOperationRecord&) = default;
};
// Reads the five fields of an operation record (62 when the file ends
// inside it).
MonthOperationRecord readOperationRecord(MonthFileReader& in);
// The same into `record`, whose note keeps its storage: a reader of many
// records makes no allocation for each.
void readOperationRecord(MonthFileReader& in, MonthOperationRecord& record);
void writeOperationRecord(MonthFileText& out, const MonthOperationRecord& record);

// What the yearly totals take from an operation record.
struct OperationAmount {
    float accountCode = 0;
    float amount = 0;
};

}  // namespace gestiva
