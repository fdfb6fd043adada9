// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_ledger.h"
#include "platform/run_error.h"
#include "tests/support/failure_of.h"

namespace gestiva::ledger {
namespace {

using test_support::failureOf;

// An empty month with `slots` operation slots and `accounts` accounts.
MonthLedger emptyMonth(std::size_t slots, int accounts) {
    MonthLedger month;
    month.operations.assign(slots);
    month.results.makeAccountTables(static_cast<std::size_t>(accounts));
    return month;
}

MonthLedger sampleMonth() {
    MonthLedger month = emptyMonth(3, 2);
    month.openingBalance = 1000;
    month.results.totalIncome = 1500;
    month.results.finalBalance = 2000;
    month.results.accountIncome[1] = 1500;
    month.results.accountExpensePct[2] = 100;
    month.operations[0] = {1, 1, "Stipendio", 1500, 2500};
    month.operations[1] = {3, 2, "", -500, 2000};
    return month;
}

TEST(MonthFileLedger, WrittenBytesAndReadBack) {
    const MonthLedger month = sampleMonth();
    const std::string bytes = monthFileBytes(month, 2);
    EXPECT_EQ(bytes,
              " 1500 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 2000 \r\n"
              " 1500 \r 0 \r 0 \r 0 \r\n"
              " 0 \r 0 \r 0 \r 100 \r\n"
              " 1000 \r\n"
              " 1 \r 1 \rStipendio\r 1500 \r 2500 \r\n"
              " 3 \r 2 \r\r-500 \r 2000 \r\n");

    MonthLedger back = emptyMonth(3, 2);
    back.operations[2] = {9, 9, "old", 9, 9};  // a slot the file does not reach keeps only date 0
    EXPECT_EQ(readMonthFileBytes(bytes, back), MonthFileReading::Complete);
    EXPECT_EQ(monthFileBytes(back, 2), bytes);
    EXPECT_EQ(back.operations[1].note, "");
    EXPECT_EQ(back.operations[2].date, 0.0f);
}

TEST(MonthFileLedger, FullTableAndRecordsBeyondIt) {
    MonthLedger month = sampleMonth();
    month.operations[2] = {5, 1, "Rimborso", 10, 2010};
    const std::string full = monthFileBytes(month, 2);
    // Every slot holds an operation: all three are written.
    EXPECT_TRUE(full.ends_with(" 2000 \r\n 5 \r 1 \rRimborso\r 10 \r 2010 \r\n"));

    // Read into two slots, the third record is left out.
    MonthLedger small = emptyMonth(2, 2);
    EXPECT_EQ(readMonthFileBytes(full, small), MonthFileReading::Complete);
    EXPECT_EQ(small.operations[1].amount, -500.0f);
    EXPECT_EQ(monthFileBytes(small, 2), monthFileBytes(sampleMonth(), 2));
}

TEST(MonthFileLedger, DamagedFiles) {
    const std::string bytes = monthFileBytes(sampleMonth(), 2);
    MonthLedger month = emptyMonth(3, 2);
    EXPECT_EQ(readMonthFileBytes("", month), MonthFileReading::NoData);
    EXPECT_EQ(readMonthFileBytes("\x1A" + bytes, month), MonthFileReading::NoData);

    // A file that ends after two account rows, read with three accounts.
    MonthLedger wider = emptyMonth(3, 3);
    EXPECT_EQ(readMonthFileBytes(bytes.substr(0, bytes.find(" 1000 ")), wider), MonthFileReading::MissingAccounts);
    EXPECT_EQ(wider.results.accountIncome[1], 1500.0f);  // the rows read are kept

    // Ending inside the results or inside an operation record is 62.
    EXPECT_EQ(failureOf([&] { readMonthFileBytes(bytes.substr(0, 20), month); }), err::PastEnd);
    EXPECT_EQ(failureOf([&] { readMonthFileBytes(bytes.substr(0, bytes.size() - 8), month); }), err::PastEnd);
    EXPECT_THROW(readMonthFileBytes(" INF \r" + bytes.substr(7), month), DamagedMonthFile);
}

TEST(MonthFileLedger, EachPartRunsThroughTheRunnerAndStartsAgain) {
    const std::string bytes = monthFileBytes(sampleMonth(), 2);
    std::vector<MonthFilePart> parts;
    MonthLedger month = emptyMonth(3, 2);
    const auto twice = [&](MonthFilePart part, const std::function<void()>& reset, const std::function<void()>& read) {
        parts.push_back(part);
        read();
        reset();  // a retry reads the part again from its first byte
        read();
    };
    EXPECT_EQ(readMonthFileBytes(bytes, month, twice), MonthFileReading::Complete);
    EXPECT_EQ(parts, (std::vector{MonthFilePart::Head, MonthFilePart::Opening, MonthFilePart::Operations}));
    EXPECT_EQ(monthFileBytes(month, 2), bytes);
}

}  // namespace
}  // namespace gestiva::ledger
