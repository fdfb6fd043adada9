// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"
#include "common/numbers.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/failure_of.h"

namespace gestiva {
namespace {

using test_support::failureOf;

// What a reader of a month file ends with: the records it read (every
// number by its bits) and the failure number it stopped with, if any.
struct Outcome {
    // When set, the reader stopped before the head: both lists stay empty and the failure stays 0.
    bool noData = false;
    std::vector<std::uint32_t> numbers;
    std::vector<std::string> notes;
    int failure = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Compares bits because -0 and +0 are equal as floats and a NaN differs even from itself, so a
// float comparison could hide a difference or invent one.
std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

// The file read whole into memory, one field at a time: the reader the
// stream must agree with.
Outcome readWhole(const std::string& bytes, long long accounts, long long records, OperationFields fields) {
    Outcome out;
    MonthFileReader in(bytes);
    if (in.holdsNoData()) {
        out.noData = true;
        return out;
    }
    out.failure = failureOf([&] {
        const MonthFileHead head = readMonthFileHead(in, accounts);
        // A file that ends between two account rows gives an incomplete head, not a failure, so
        // the failure is raised here to match what skipHead must do on the same bytes.
        if (!head.complete) raise(err::PastEnd, "month file ends among its account rows");
        in.skipNumber();
        for (long long n = 0; n < records && !in.atEnd(); ++n) {
            const bool all = fields == OperationFields::All;
            // Skipping still moves past the field and still fails on a number too large. The 0
            // stands for the unread date, so the stream has to hand over 0 there as well.
            const float date = all ? in.number() : (in.skipNumber(), 0.0f);
            const float code = in.number();
            const std::string note = in.text();
            const float amount = in.number();
            const float balance = all ? in.number() : (in.skipNumber(), 0.0f);
            // Stored only once all five fields are read: a record cut short adds nothing, while
            // the records before it stay in the Outcome beside the failure number.
            out.numbers.insert(out.numbers.end(), {bitsOf(date), bitsOf(code), bitsOf(amount), bitsOf(balance)});
            out.notes.push_back(note);
        }
    });
    return out;
}

Outcome readStreamed(MonthFileScan& scan, long long accounts, long long records, OperationFields fields) {
    Outcome out;
    if (scan.holdsNoData()) {
        out.noData = true;
        return out;
    }
    out.failure = failureOf([&] {
        // Passes the results, the account rows and the opening balance in one call, which leaves
        // the scan at the first operation.
        scan.skipHead(accounts);
        scan.readOperations(records, fields, [&](const OperationView& r) {
            out.numbers.insert(out.numbers.end(),
                               {bitsOf(r.date), bitsOf(r.accountCode), bitsOf(r.amount), bitsOf(r.balance)});
            out.notes.emplace_back(r.note);
        });
    });
    return out;
}

// Builds an undamaged month in file order: nine results, four numbers per account, the opening
// balance, then the operations. The generator is shared with damage(), so every draw here shifts
// all later cases.
std::string wholeMonth(long long accounts, int operations, std::mt19937& random) {
    std::uniform_int_distribution<int> cents(-5000000, 5000000);
    std::uniform_int_distribution<int> small(0, 40);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    auto someValue = [&]() -> float {
        // Of the 41 draws, 6 give shape 0 (any bit pattern), 5 give shape 1 (a small whole number)
        // and 30 give cents, such as -1234567 for -12345.67.
        const int shape = small(random) % 8;
        if (shape == 0) {
            const float v = std::bit_cast<float>(anyBits(random));
            return std::isfinite(v) ? v : 1.0f;
        }
        if (shape == 1) return static_cast<float>(small(random));
        return static_cast<float>(cents(random)) / 100.0f;
    };
    MonthFileText out;
    for (int i = 0; i < 9; ++i) out.number(someValue());
    out.endRecord();
    for (long long k = 1; k <= accounts; ++k) {
        for (int i = 0; i < 4; ++i) out.number(someValue());
        out.endRecord();
    }
    out.number(someValue());
    out.endRecord();
    // "1E39" would overflow as a number but is valid as a note, so a reader that lost its place by
    // one field would show it.
    const char* const notes[] = {"Affitto", "", "Spesa, grande", "  ", "E", "1E39"};
    for (int n = 0; n < operations; ++n) {
        out.number(static_cast<float>(1 + small(random) % 31));
        out.number(static_cast<float>(small(random) % 6));
        out.text(notes[small(random) % 6]);
        out.number(someValue());
        out.number(someValue());
        out.endRecord();
    }
    return out.bytes();
}

// Damage of the kinds a hand-edited or cut file shows.
void damage(std::string& bytes, std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 99);
    const char odd[] = {'\r', '\n', 26, ' ', 'E', 'd', '-', '+', '.', '9', 'x', '0'};
    const char* const insertions[] = {"1E39",         "00000000000000000000000000000000000000000001.5",
                                      "\r\n\r\n",     "                                                  7",
                                      "1.5D+03",      "-.5e-3",
                                      "99999999999",  "16777217",
                                      "0.0000000001", "12.5 euro",
                                      " INF ",        "-INF",
                                      " NAN "};
    const int changes = 1 + pick(random) % 4;
    for (int c = 0; c < changes && !bytes.empty(); ++c) {
        const std::size_t at = static_cast<std::size_t>(random() % bytes.size());
        switch (pick(random) % 5) {
            case 0: bytes[at] = odd[static_cast<std::size_t>(pick(random)) % sizeof odd]; break;
            case 1: bytes.erase(at, 1 + static_cast<std::size_t>(pick(random) % 5)); break;
            case 2: bytes.insert(at, insertions[static_cast<std::size_t>(pick(random)) % std::size(insertions)]); break;
            case 3: bytes.resize(at); break;
            default: bytes.insert(at, std::string(static_cast<std::size_t>(pick(random)), '5')); break;
        }
    }
}

// The stream, in pieces of every size from one byte up, reads exactly what
// the whole-file reader reads, and fails where it fails, on whole files and
// on damaged ones.
TEST(MonthFileScan, AgreesWithTheWholeFileReaderOnDamagedFiles) {
    std::mt19937 random(181);
    const std::size_t pieces[] = {1, 2, 3, 7, 64, 4096};
    std::vector<std::unique_ptr<MonthFileScan>> scans;
    // The same six scans serve all the files, so anything left over from a failed read would spoil
    // the next comparison.
    for (std::size_t piece : pieces) scans.push_back(std::make_unique<MonthFileScan>(piece));
    int failures = 0, whole = 0;
    for (int n = 0; n < 1500; ++n) {
        const long long accounts = n % 4;
        std::string bytes = wholeMonth(accounts, n % 13, random);
        if (n % 5 != 0) damage(bytes, random);
        // A month has at most 12 operations before damage. Case 45 has 6 and stops after 4,
        // testing the record limit; a limit of 100 lets an undamaged file run to its end.
        const long long records = n % 3 == 0 ? 4 : 100;
        for (const OperationFields fields : {OperationFields::CodeAndAmount, OperationFields::All}) {
            const Outcome expected = readWhole(bytes, accounts, records, fields);
            (expected.failure ? failures : whole) += 1;
            for (auto& scan : scans) {
                scan->openBytes(bytes);
                EXPECT_EQ(readStreamed(*scan, accounts, records, fields), expected)
                    << "case " << n << ", pieces of " << scan->bufferBytes();
            }
        }
    }
    // Both kinds of ending are well represented.
    EXPECT_GT(failures, 300);
    EXPECT_GT(whole, 300);
}

// Number texts at the edges of the one-look record path (digits eight at a
// time, seven at most on either side of the point, an exponent, blanks,
// signs, values past 2^24, powers past 10^10, fields that cannot be
// numbers), in every number field of a record, with the separators the
// path takes and those it leaves to the field-by-field reading: each
// record read as the whole-file reader reads it.
TEST(MonthFileScan, RecordPathAgreesOnEveryNumberShape) {
    const char* const texts[] = {" 1 ",       "12345678",
                                 "1234567.5", "1234567.1234567",
                                 "0.0000001", "0.00000001",
                                 "16777216",  "16777217",
                                 "1677721.7", "1677721.6",
                                 "+5",        "5.",
                                 ".5",        ".",
                                 "- 5",       "--5",
                                 "1.5E+03",   "1.5d-3",
                                 "1E10",      "1E11",
                                 "1E-10",     "1E-11",
                                 "1E",        "1E+",
                                 "1E0001",    "3.845882E+07",
                                 " 12  34 ",  "   ",
                                 "",          "1e39",
                                 "12.5 euro", "0000000000000000000000000000000000000001",
                                 "-0",        "-0.0"};
    const char* const separators[] = {"\r", "\r\n", "\n"};
    std::string head;  // the results, no account rows, the opening balance
    for (int i = 0; i < 9; ++i) head += " 0 \r";
    head += " 0 \r\n";
    std::string bytes = head;
    std::size_t n = 0;
    for (const char* text : texts)
        for (int field = 0; field < 4; ++field) {
            std::string numbers[4] = {" 3 ", " 2 ", "-12.5 ", " 1500.25 "};
            numbers[field] = text;
            const char* const after = separators[n++ % 3];
            bytes += numbers[0] + "\r" + numbers[1] + "\r" + (n % 2 ? "Nota" : "E e D d") + after + numbers[2] + "\r" +
                     numbers[3] + "\r\n";
        }
    // Every record alone, too, so that one that fails does not hide the rest.
    std::vector<std::string> files = {bytes};
    for (std::size_t at = head.size(), next; (next = bytes.find("\r\n", at)) != std::string::npos; at = next + 2)
        files.push_back(head + bytes.substr(at, next + 2 - at));
    MonthFileScan scan;
    for (const std::string& file : files)
        for (const OperationFields fields : {OperationFields::CodeAndAmount, OperationFields::All}) {
            const Outcome expected = readWhole(file, 0, 1000, fields);
            scan.openBytes(file);
            EXPECT_EQ(readStreamed(scan, 0, 1000, fields), expected) << file;
        }
}

TEST(MonthFileScan, FieldsSeparatorsAndTheEndOfData) {
    // With one-byte pieces every "\r\n" is split between two pieces and must still count as one
    // separator.
    for (std::size_t piece : {1u, 5u, 100u}) {
        MonthFileScan scan(piece);
        scan.openBytes("  spazi  \r\r\n1\n 2 \r\n\x1a junk");
        EXPECT_FALSE(scan.holdsNoData());
        EXPECT_EQ(scan.field(), "  spazi  ");
        EXPECT_EQ(scan.field(), "");
        EXPECT_EQ(scan.number(), 1.0f);
        EXPECT_EQ(scan.number(), 2.0f);
        EXPECT_TRUE(scan.atEnd()) << "byte 26 ends the data";
        EXPECT_EQ(failureOf([&] { (void)scan.field(); }), err::PastEnd);
        // Rewinding must work even after the end was reached and a read has failed.
        scan.rewind();
        EXPECT_EQ(scan.field(), "  spazi  ");
    }
    MonthFileScan scan(3);
    scan.openBytes("");
    EXPECT_TRUE(scan.holdsNoData());
    scan.openBytes("\x1a 1 \r");
    EXPECT_TRUE(scan.holdsNoData());
    scan.openBytes(" 1 ");  // a last field without a separator
    EXPECT_FALSE(scan.holdsNoData());
    EXPECT_EQ(scan.number(), 1.0f);
    EXPECT_TRUE(scan.atEnd());
}

// A field longer than a piece is read whole; the buffer grows for it and
// for nothing else.
TEST(MonthFileScan, LongFieldAndBoundedBuffer) {
    MonthFileScan scan(16);
    const std::string note(1000, 'n');
    const std::string bytes = note + "\r 7 \r";
    scan.openBytes(bytes);
    EXPECT_EQ(scan.field(), note);
    EXPECT_EQ(scan.number(), 7.0f);

    MonthFileScan bounded(64);
    std::mt19937 random(3);
    const std::string big = wholeMonth(2, 5000, random);
    bounded.openBytes(big);
    bounded.skipHead(2);
    // Asking for 10000 records returns the 5000 present, since the end of data between records is
    // no failure.
    EXPECT_EQ(bounded.readOperations(10000, OperationFields::CodeAndAmount, [](const OperationView&) {}), 5000);
    EXPECT_LE(bounded.bufferBytes(), 64u) << "a file of " << big.size() << " bytes";
}

TEST(MonthFileScan, ReadsFromTheDisk) {
    ScriptedRun run;
    run.writeFile("CA992M03.CCA", " 3 \r 2 \rAffitto\r-500 \r 1500 \r\n");
    MonthFileScan scan;
    scan.open(run.machine().disk(), "CA992M03.CCA");
    EXPECT_EQ(scan.number(), 3.0f);
    EXPECT_EQ(scan.number(), 2.0f);
    EXPECT_EQ(scan.field(), "Affitto");
    EXPECT_EQ(scan.number(), -500.0f);
    // After a rewind the first field must come from the file again, not from where reading
    // stopped.
    scan.rewind();
    EXPECT_EQ(scan.number(), 3.0f);
    EXPECT_EQ(failureOf([&] { scan.open(run.machine().disk(), "CA992M04.CCA"); }), err::FileNotFound);
    // A FIFO in a month file's place holds no data of the suite: refused at
    // once, without waiting for a writer.
    ASSERT_EQ(::mkfifo((run.dir() / "CA992M05.CCA").c_str(), 0600), 0);
    EXPECT_EQ(failureOf([&] { scan.open(run.machine().disk(), "CA992M05.CCA"); }), err::AccessDenied);
}

}  // namespace
}  // namespace gestiva
