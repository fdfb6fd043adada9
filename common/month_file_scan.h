// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A month file read as a stream, for the readers that go through many of
// them (the year-end summary and the ledger's annual functions). The file
// comes in pieces of a fixed size into one buffer that is kept from file
// to file; fields are read where they stand in it, and nothing is
// allocated for a field or a record. The buffer grows only to hold one
// field longer than a piece (a damaged file), never for the size of a file.
//
// The reading rules are those of MonthFileReader (month_file.h): every
// field ends at a carriage return (with a line feed after it skipped) or at
// a lone line feed; byte 26 ends the data; a number field is read by
// numberValue. Operation records are read in runs by a short path for the
// records the plain number form writes (a whole record in one 64-byte look
// where it fits, field by field where it does not), and one at a time by
// the general rule wherever a record is anything else; all give the same
// values and the same failures.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/month_file.h"

namespace gestiva {

class Disk;
class FileReader;

// How many operation records a month file may give under a chart whose
// last slot is `lastSlot`: the slots 0 .. lastSlot (none for a negative
// one, and no overflow for the largest).
long long operationSlots(long long lastSlot);

// One operation record as it stands in the buffer: the note is a view that
// holds until the scan reads on. Date and balance are read only when asked
// for (see OperationFields); otherwise they are 0.
struct OperationView {
    float date = 0;
    float accountCode = 0;
    std::string_view note;
    float amount = 0;
    float balance = 0;
};

// Which numbers of a record the reader wants worked out. The others are
// only checked for what could make them fail, exactly as reading them would.
enum class OperationFields { CodeAndAmount, All };

class MonthFileScan {
public:
    static constexpr std::size_t DefaultPieceBytes = std::size_t{128} * 1024;
    explicit MonthFileScan(std::size_t pieceBytes = DefaultPieceBytes);
    ~MonthFileScan();
    MonthFileScan(const MonthFileScan&) = delete;
    MonthFileScan& operator=(const MonthFileScan&) = delete;

    // Starts on the file `name` of the disk (its failures: 53 when missing,
    // and so on), or on bytes held by the caller, which must outlive the
    // scan. The previous file, if any, is closed.
    void open(Disk& disk, std::string_view name);
    // The same, false (and no failure) when the disk lists no such file.
    bool openIfPresent(Disk& disk, std::string_view name);
    void openBytes(std::string_view bytes);
    // Starts on the `length` bytes of the file `name` from byte `start`, as
    // if they were the whole file (for the read-ahead, which reads a
    // month's records in parts side by side).
    void openPart(Disk& disk, std::string_view name, std::uint64_t start, std::uint64_t length);
    // True when the data ended at a byte 26 before the end of the bytes.
    bool endedByMark() const { return endedByMark_; }
    // Back to the first byte of the same file.
    void rewind();
    void close();

    // True when no data remain (the end of the file, or byte 26).
    bool atEnd();
    // True when the file holds no data at all (empty, or byte 26 first).
    bool holdsNoData();

    // The next field's text, up to its separator, valid until the next
    // call. RunError err::PastEnd (62) at the end.
    std::string_view field();
    // numberValue of the next field (62 at the end, 6 beyond single
    // precision, and DamagedMonthFile for a number that is not finite).
    float number();
    // The next number field, checked and dropped: fails exactly as
    // number() would.
    void skipNumber();

    // The results record and the `accounts` account rows, read and
    // dropped (as MonthFileReader::number reads them), and then the opening
    // balance checked and dropped (as skipNumber). 62 when the file ends
    // inside them.
    void skipHead(long long accounts);
    // The results record and the account rows, without the opening
    // balance, with the results record's numbers kept. 62 when the file
    // ends inside them.
    MonthResults readResultsSkippingRows(long long accounts);
    // The same, dropping the results, for a reader that tells a file
    // ending just before one of the account rows apart: false then, with
    // the rows before it read (62 still when it ends inside the results or
    // inside a row).
    [[nodiscard]] bool skipResultsAndRows(long long accounts);

    // Reads operation records while the file lasts, at most `records` of
    // them, and hands each to `take(const OperationView&)` in the file's
    // order. Fails as reading the records one at a time would (62 when the
    // file ends inside a record, 6 for a number too large), after handing
    // over the records before the failing one. Returns how many were read.
    template <class Take>
    long long readOperations(long long records, OperationFields fields, Take&& take);

    // How many bytes of the file the buffer holds at most at present.
    std::size_t bufferBytes() const { return buffer_.empty() ? 0 : buffer_.size() - Padding; }

private:
    // Moves what is left to the front and reads the next piece after it;
    // false when nothing more came (the end of the data).
    bool refill();
    std::size_t readSource(char* into, std::size_t most);
    // A run of records by the short path, into `out` (at most `most`).
    // Stops before a record that it cannot read whole from the bytes in
    // hand, or that is not of the plain form.
    std::size_t shortRun(OperationView* out, std::size_t most, OperationFields fields);
    // True when the record at the read position ends within the bytes in hand.
    bool recordInHand() const;
    // Reads on when the record at the read position is cut off by the end
    // of the bytes in hand and the buffer has room; false otherwise.
    bool moreForRecord();
    // The `accounts` account rows, read and dropped; false when the file
    // ends before one of them.
    bool skipRows(long long accounts);
    // One record by the general rule.
    void generalRecord(OperationView& out, OperationFields fields);
    // Where the short path may look: bytes whose separator can be told
    // whole (a carriage return at the very end may still get its line feed).
    const char* shortLimit() const;

    // After the data: the sentinel and room to look ahead (a record's 64 bytes
    // from its last byte, and eight more from a field's start within them).
    static constexpr std::size_t Padding = 128;
    std::size_t pieceBytes_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;      // next byte to read
    std::size_t end_ = 0;      // end of the bytes in hand
    bool sourceDone_ = false;  // nothing more to read: end of file or byte 26
    bool started_ = false;     // the first piece has been read
    std::string note_;         // the note of a record read by the general rule
    std::unique_ptr<FileReader> file_;
    std::string_view memory_;
    std::size_t memoryPos_ = 0;
    std::uint64_t sourceLeft_ = UINT64_MAX;  // of a part: the bytes not yet read
    bool endedByMark_ = false;
};

template <class Take>
long long MonthFileScan::readOperations(long long records, OperationFields fields, Take&& take) {
    constexpr std::size_t Block = 64;
    OperationView block[Block];
    long long read = 0;
    while (read < records && !atEnd()) {
        const long long left = records - read;
        const std::size_t most = left < static_cast<long long>(Block) ? static_cast<std::size_t>(left) : Block;
        std::size_t got = shortRun(block, most, fields);
        if (got == 0) {
            // The next record is not whole in the buffer: more bytes, or,
            // when none come or it is not of the plain form, the general rule.
            if (moreForRecord()) got = shortRun(block, most, fields);
            if (got == 0) {
                generalRecord(block[0], fields);
                got = 1;
            }
        }
        for (std::size_t i = 0; i < got; ++i) take(static_cast<const OperationView&>(block[i]));
        read += static_cast<long long>(got);
    }
    return read;
}

}  // namespace gestiva
