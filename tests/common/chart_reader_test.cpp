// SPDX-License-Identifier: GPL-3.0-or-later
// The chart read item by item: each name is handed over as it is read, and
// only the read that runs out of data fails.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "platform/run_error.h"
#include "tests/support/failure_of.h"

namespace gestiva {
namespace {

using Names = std::vector<std::string>;

const std::string Filler = " - - -  s p a z i o   d i s p o n i b i l e  - - -";
// Generation layout: 10 operations and `count` accounts in print zones.
std::string head(const std::string& count) {
    return " 10 " + std::string(10, ' ') + count + std::string(14 - count.size(), ' ') + " 0 " + std::string(11, ' ') +
           Filler + "\r\nE\r\n";
}

Names incomeNames(ChartReader& in) {
    Names names;
    while (std::optional<std::string> name = in.nextIncomeName()) names.push_back(*name);
    return names;
}

Names expenseNames(ChartReader& in) {
    Names names;
    while (std::optional<std::string> name = in.nextExpenseName()) names.push_back(*name);
    return names;
}

TEST(ChartReader, NamesComeOneByOneUntilTheDataRunsOut) {
    ChartReader in(head(" 3 ") + "Stipendio\r\nRegali\r\n");
    EXPECT_EQ(in.readMaxOperations(), 10.0f);
    EXPECT_EQ(in.readAccountCount(), 3.0f);
    in.skipRestOfHead();
    EXPECT_EQ(in.nextIncomeName(), "Stipendio");
    EXPECT_EQ(in.nextIncomeName(), "Regali");
    // The file ends before "U": the next read fails, and so does a retry.
    EXPECT_EQ(test_support::failureOf([&] { (void)in.nextIncomeName(); }), err::PastEnd);
    EXPECT_EQ(test_support::failureOf([&] { (void)in.nextIncomeName(); }), err::PastEnd);
}

TEST(ChartReader, EmptyFileFailsAtTheFirstLimit) {
    ChartReader in("");
    EXPECT_EQ(test_support::failureOf([&] { (void)in.readMaxOperations(); }), err::PastEnd);
}

// No program writes a limit that is not finite: a chart holding one is
// damaged (62), not a chart of 0 operations.
TEST(ChartReader, LimitThatIsNotFiniteIsADamagedChart) {
    for (const std::string& limit : {std::string(" INF "), std::string("-INF "), std::string(" NAN ")}) {
        EXPECT_EQ(test_support::failureOf([&] { (void)readChartText(head(limit) + "U\r\n"); }), err::PastEnd) << limit;
        EXPECT_EQ(test_support::failureOf([&] { (void)readChartText(limit + head(" 3 ").substr(4) + "U\r\n"); }),
                  err::PastEnd)
            << limit;
    }
    EXPECT_EQ(readChartText(head(" 3 ") + "INF\r\nU\r\n").incomeNames, Names{"INF"});  // a name, not a number
}

TEST(ChartReader, ReservedNumberReadApartLeavesTheSameNames) {
    // The view reads the reserved number on its own; the names that follow
    // are the same as for a reader that drops it with the filler.
    const std::string bytes = head(" 2 ") + "I1\r\nI2\r\nI3\r\nU\r\nS1\r\nS2\r\nS3\r\n";
    ChartReader apart(bytes);
    (void)apart.readMaxOperations();
    (void)apart.readAccountCount();
    EXPECT_EQ(apart.readReserved(), 0.0f);
    apart.skipRestOfHead();
    EXPECT_EQ(incomeNames(apart), (Names{"I1", "I2"}));  // I3 read and dropped on the way to "U"
    EXPECT_EQ(expenseNames(apart), (Names{"S1", "S2"}));

    const ChartOfAccounts whole = readChartText(bytes);
    EXPECT_EQ(whole.incomeNames, (Names{"I1", "I2"}));
    EXPECT_EQ(whole.expenseNames, (Names{"S1", "S2"}));
}

TEST(ChartReader, ExpenseNamesStartAfterTheSeparatorWhateverWasAsked) {
    // Asking for the expense names before the income names are all read
    // still starts after "U".
    ChartReader in(head(" 3 ") + "I1\r\nI2\r\nU\r\nS1\r\n");
    (void)in.readMaxOperations();
    (void)in.readAccountCount();
    in.skipRestOfHead();
    EXPECT_EQ(in.nextIncomeName(), "I1");
    EXPECT_EQ(expenseNames(in), (Names{"S1"}));
    EXPECT_EQ(in.nextIncomeName(), std::nullopt);
}

}  // namespace
}  // namespace gestiva
