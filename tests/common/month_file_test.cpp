// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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

// The account code and amount of every operation of a month file, as the
// yearly readers take them: the head (`accounts` rows) and the opening
// balance skipped, then the slots 0 .. `lastSlot` while the file lasts.
std::vector<OperationAmount> amountsOf(const std::string& bytes, long long accounts, long long lastSlot) {
    MonthFileScan scan(7);
    scan.openBytes(bytes);
    scan.skipHead(accounts);
    std::vector<OperationAmount> amounts;
    scan.readOperations(operationSlots(lastSlot), OperationFields::CodeAndAmount, [&](const OperationView& r) {
        amounts.push_back({r.accountCode, r.amount});
    });
    return amounts;
}

TEST(MonthFileName, YearAndMonth) {
    EXPECT_EQ(monthFileName("992", "3"), "CA992M03.CCA");
    EXPECT_EQ(monthFileName("992", "12"), "CA992M12.CCA");
    EXPECT_EQ(monthFileName("991", "03"), "CA991M03.CCA");
}

TEST(MonthFile, OperationRecordBytes) {
    MonthFileText out;
    writeOperationRecord(out, {3, 2, "Affitto", -500, 1500});
    EXPECT_EQ(out.bytes(), " 3 \r 2 \rAffitto\r-500 \r 1500 \r\n");
}

TEST(MonthFile, WholeFileRoundTrip) {
    MonthFileText out;
    const MonthResults results{1500, 700, 46.66667f, 214.2857f, 800, 0.5f, -12.5f, 1234567.0f, 12345678.0f};
    const MonthAccountRow rows[] = {{1500, 0, 100, 0}, {0, 500, 0, 71.42857f}};
    writeMonthFileHead(out, results, rows);
    out.number(1000);
    out.endRecord();
    writeOperationRecord(out, {1, 1, "Stipendio, marzo", 1500, 2500});
    writeOperationRecord(out, {3, 2, "", -500, 2000});
    EXPECT_EQ(out.bytes().substr(0, 10), " 1500 \r 70");

    MonthFileReader in(out.bytes());
    EXPECT_FALSE(in.holdsNoData());
    const MonthFileHead head = readMonthFileHead(in, 2);
    EXPECT_TRUE(head.complete);
    EXPECT_EQ(head.results[2], 46.66667f);
    EXPECT_EQ(head.results[8], 1.234568e7f);  // seven significant digits
    ASSERT_EQ(head.accountRows.size(), 2u);
    EXPECT_EQ(head.accountRows[1][3], 71.42857f);
    EXPECT_EQ(in.number(), 1000.0f);
    EXPECT_EQ(readOperationRecord(in), (MonthOperationRecord{1, 1, "Stipendio, marzo", 1500, 2500}));
    EXPECT_EQ(readOperationRecord(in), (MonthOperationRecord{3, 2, "", -500, 2000}));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(failureOf([&] { (void)in.text(); }), err::PastEnd);
}

TEST(MonthFile, TextFieldsAreTakenWhole) {
    MonthFileReader in("  spazi  \r\r\n1\n\x1a junk");
    EXPECT_EQ(in.text(), "  spazi  ");
    EXPECT_EQ(in.text(), "");
    EXPECT_EQ(in.number(), 1.0f);
    EXPECT_TRUE(in.atEnd());  // byte 26 ends the data
}

// Number fields are read where they stand when they hold a plain decimal
// text, and by numberValue's general rule otherwise; either way the next
// field starts after the separator.
TEST(MonthFile, NumberFieldsOfEveryForm) {
    MonthFileReader in(" 12.5 \r1 5\r12/3\r\r 1.5E+03 \nabc\r99999999999\r12.5 euro\r\n-.5");
    const float expected[] = {12.5f, 15.0f, 12.0f, 0.0f, 1500.0f, 0.0f, 99999999999.0f, 12.5f, -0.5f};
    for (float value : expected) EXPECT_EQ(in.number(), value);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(failureOf([&] { (void)in.number(); }), err::PastEnd);

    MonthFileReader large("1E39\r 2 \r");
    EXPECT_EQ(failureOf([&] { (void)large.number(); }), err::NumberOverflow);
}

// The yearly readers take the code and the amount of each record; the
// other numbers are dropped but fail as when they are read.
TEST(MonthFile, OperationAmounts) {
    MonthFileText head;
    writeMonthFileHead(head, MonthResults{}, std::vector<MonthAccountRow>(2));
    head.number(1000);
    head.endRecord();
    MonthFileText ops = head;
    for (int i = 0; i < 4; ++i)
        writeOperationRecord(ops, {1, static_cast<float>(i), "Nota", 10.5f * static_cast<float>(i) - 12, 0});
    {
        const std::vector<OperationAmount> amounts = amountsOf(ops.bytes(), 2, 2);  // slots 0 .. 2
        ASSERT_EQ(amounts.size(), 3u);
        EXPECT_EQ(amounts[2].accountCode, 2.0f);
        EXPECT_EQ(amounts[2].amount, 9.0f);
        EXPECT_EQ(amountsOf(ops.bytes(), 2, 100).size(), 4u);
    }
    for (const char* record : {" 1E39 \r 1 \rNota\r 5 \r 0 \r\n", " 1 \r 1 \rNota\r 5 \r-1D39 \r\n",
                               " 1 \r 1 \rNota\r 5 \r 1"
                               "000000000000000000000000000000000000000 \r\n"}) {
        EXPECT_EQ(failureOf([&] { (void)amountsOf(head.bytes() + record, 2, 5); }), err::NumberOverflow) << record;
    }
    // A note is text; leading zeros are no size.
    EXPECT_EQ(
        amountsOf(head.bytes() + " 1 \r 1 \r1E39\r 5 \r 00000000000000000000000000000000000000000001.5 \r\n", 2, 5)
            .size(),
        1u);
    EXPECT_EQ(failureOf([&] { (void)amountsOf(head.bytes() + " 1 \r 1 \rNota\r", 2, 5); }), err::PastEnd);
    EXPECT_EQ(failureOf([&] { (void)amountsOf(head.bytes().substr(0, head.bytes().find("\r\n") + 2), 2, 5); }),
              err::PastEnd);
}

// Fields of every length and every separator; an exponent letter counts
// only inside the number's own field.
TEST(MonthFile, FieldsEndAtTheirFirstSeparatorWhateverTheirLength) {
    for (std::size_t length = 0; length <= 24; ++length) {
        for (const char* separator : {"\r", "\r\n", "\n"}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, separator " << static_cast<int>(separator[0]));
            std::string note;
            const std::string pattern =
                "ab\x8A"
                " e-d.";
            for (std::size_t i = 0; i < length; ++i) note += pattern[i % pattern.size()];
            MonthFileReader notes(note + separator + note + separator + "\x1a" + note);
            EXPECT_EQ(notes.text(), note);
            EXPECT_EQ(notes.text(), note);
            EXPECT_TRUE(notes.atEnd());  // byte 26 ends the data

            const std::string blanks(length, ' ');
            MonthFileReader large(blanks + "1E39" + separator);
            EXPECT_EQ(failureOf([&] { large.skipNumber(); }), err::NumberOverflow);
            MonthFileReader letterAfter(blanks + "5" + separator + "E39" + separator);
            letterAfter.skipNumber();
            EXPECT_EQ(letterAfter.text(), "E39");
            MonthFileReader letterBefore(blanks + "d2" + separator + "7");
            letterBefore.skipNumber();  // no digits: 0, whatever follows
            EXPECT_EQ(letterBefore.number(), 7.0f);
        }
    }
}

TEST(MonthFile, ShortFiles) {
    EXPECT_TRUE(MonthFileReader("").holdsNoData());
    EXPECT_TRUE(MonthFileReader("\x1a").holdsNoData());

    // Ends inside the results record.
    EXPECT_EQ(failureOf([] {
                  MonthFileReader in(" 1 \r 2 \r\n");
                  (void)readMonthFileHead(in, 0);
              }),
              err::PastEnd);

    // Ends before all account rows: the head says so.
    MonthFileReader whole(" 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n 1 \r 2 \r 3 \r 4 \r\n");
    const MonthFileHead head = readMonthFileHead(whole, 3);
    EXPECT_FALSE(head.complete);
    ASSERT_EQ(head.accountRows.size(), 1u);
    EXPECT_EQ(head.accountRows[0][3], 4.0f);

    // Ends inside an account row.
    EXPECT_EQ(failureOf([] {
                  MonthFileReader in2(" 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n 1 \r 2 \r");
                  (void)readMonthFileHead(in2, 1);
              }),
              err::PastEnd);
}

TEST(MonthFile, WrittenThroughTheDisk) {
    ScriptedRun run;
    MonthFileText out;
    writeOperationRecord(out, {3, 2, "Affitto", -500, 1500});
    writeMonthFile(run.machine(), "A:CA992M03.CCA", out.bytes());
    MonthFileReader in = MonthFileReader::open(run.machine(), "A:CA992M03.CCA");
    EXPECT_EQ(readOperationRecord(in).note, "Affitto");
    EXPECT_EQ(failureOf([&] { (void)MonthFileReader::open(run.machine(), "CA992M04.CCA"); }), err::FileNotFound);
}

}  // namespace
}  // namespace gestiva
