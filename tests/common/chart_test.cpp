// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/chart.h"
#include "common/item_reader.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/failure_of.h"

namespace gestiva {
namespace {

using Names = std::vector<std::string>;

// Head lines of a chart in the generation layout, written out by hand:
// each number in its print zone of 14 columns, then the filler.
const std::string Filler50 = " - - -  s p a z i o   d i s p o n i b i l e  - - -";
// Built without chartHeadText, so a mistake in the writer cannot repeat itself in the expected
// bytes. " 300 " gets 9 blanks, which puts the count at column 15, the reserved 0 at column 29 and
// the filler at column 43. Each number text may have at most 14 characters: with a longer one the
// unsigned subtraction wraps and the string cannot be built.
std::string generationHead(const std::string& maxOps, const std::string& count) {
    std::string line = maxOps + std::string(14 - maxOps.size(), ' ') + count + std::string(14 - count.size(), ' ') +
                       " 0 " + std::string(11, ' ') + Filler50;
    return line + "\r\nE\r\n";
}

// The chart itself is thrown away, since these tests compare only the error number.
int failureOf(const std::string& bytes) {
    return test_support::failureOf([&] { (void)readChartText(bytes); });
}

TEST(FitName, PadsWithBlanksAndFullStopsAndCuts) {
    // The padding goes by column, with full stops in the even columns and blanks in the odd ones.
    // A name of even length is therefore followed by a blank and one of odd length by a full stop,
    // and the dots of a printed list line up.
    EXPECT_EQ(fitName("Casa"), "Casa . . . . . . . .");
    EXPECT_EQ(fitName("Gas"), "Gas. . . . . . . . .");
    EXPECT_EQ(fitName("Stipendio"), "Stipendio. . . . . .");
    EXPECT_EQ(fitName("U"), "U. . . . . . . . . .");
    EXPECT_EQ(fitName(""), " . . . . . . . . . .");
    // The fitted width is 20 characters: "T" is the twentieth letter, and the rest is cut off
    // without a mark.
    EXPECT_EQ(fitName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(fitName("Esattamente venti ch"), "Esattamente venti ch");
}

TEST(ChartHead, ThreeHundredOperationsAndTwentyAccounts) {
    const std::string expected = " 300 " + std::string(9, ' ') + " 20 " + std::string(10, ' ') + " 0 " +
                                 std::string(11, ' ') + Filler50 + "\r\nE\r\n";
    const std::string head = chartHeadText(ChartLayout::Generation, 300, 20);
    EXPECT_EQ(head, expected);
    // Three zones of 14 columns and the 50 characters of filler make 92, so the line end is at
    // offset 92.
    EXPECT_EQ(head.find("\r\n"), 92u);
    EXPECT_EQ(head.find(" - - -"), 42u);  // the filler starts at column 43
}

TEST(ChartHead, CopyLayout) {
    // Here each limit has a line of its own with no zone padding, and the filler is followed by a
    // blank. Only the reserved 0 is still padded to 14 columns.
    EXPECT_EQ(chartHeadText(ChartLayout::Copy, 300, 20, 0),
              " 300 \r\n 20 \r\n 0 " + std::string(11, ' ') + Filler50 + " \r\nE\r\n");
    // A number that fills its zone exactly is followed directly by the next zone.
    EXPECT_EQ(chartHeadText(ChartLayout::Generation, 12345678, -1).substr(0, 28),
              " 1.234568E+07 -1 " + std::string(11, ' '));
}

TEST(ReadChart, GenerationLayout) {
    const std::string bytes = generationHead(" 300 ", " 3 ") + fitName("Stipendio") + "\r\n" + fitName("Regali") +
                              "\r\nU\r\n" + fitName("Casa") + "\r\n";
    const ChartOfAccounts c = readChartText(bytes);
    EXPECT_EQ(c.maxOperations, 300.0f);
    // The count is the limit stated in the head, not the number of names found: two incomes and
    // one expense are read under a limit of 3.
    EXPECT_EQ(c.accountCount, 3.0f);
    EXPECT_EQ(c.incomeNames, (Names{fitName("Stipendio"), fitName("Regali")}));
    EXPECT_EQ(c.expenseNames, (Names{fitName("Casa")}));
    EXPECT_EQ(c.incomeName(1), fitName("Stipendio"));
    // Names are numbered from 1, and a number past the end of the list gives an empty text instead
    // of failing.
    EXPECT_EQ(c.incomeName(3), "");
    EXPECT_EQ(c.expenseName(2), "");
}

TEST(ReadChart, IncomeListFullOrOverfull) {
    const std::string head = generationHead(" 10 ", " 2 ");
    // Exactly A names, then "U": the separator is consumed.
    ChartOfAccounts c = readChartText(head + "I1\r\nI2\r\nU\r\nE1\r\n");
    EXPECT_EQ(c.incomeNames, (Names{"I1", "I2"}));
    EXPECT_EQ(c.expenseNames, (Names{"E1"}));
    // More than A names before "U": the extra ones are dropped.
    c = readChartText(head + "I1\r\nI2\r\nI3\r\nI4\r\nU\r\nE1\r\nE2\r\nE3\r\nE4\r\n");
    EXPECT_EQ(c.incomeNames, (Names{"I1", "I2"}));
    EXPECT_EQ(c.expenseNames, (Names{"E1", "E2"}));  // and only A expense names
}

TEST(ReadChart, EndsRightAfterTheSeparator) {
    // The data may stop at the separator with or without a line end, or with Ctrl-Z behind it. A
    // missing expense list is an empty one, not an error.
    for (const std::string tail : {"U\r\n", "U", "U\r\n\x1a", "U\n"}) {
        const ChartOfAccounts c = readChartText(generationHead(" 10 ", " 2 ") + "I1\r\n" + tail);
        EXPECT_EQ(c.incomeNames, (Names{"I1"}));
        EXPECT_TRUE(c.expenseNames.empty());
    }
}

TEST(ReadChart, NoAccounts) {
    for (const std::string count : {" 0 ", "-3 ", " 0.4 "}) {
        const ChartOfAccounts c = readChartText(generationHead(" 10 ", count) + "U\r\n");
        // A negative count and a fraction such as 0.4 both come to 0 accounts, so neither list
        // takes a name.
        EXPECT_EQ(c.accounts(), 0);
        EXPECT_TRUE(c.incomeNames.empty());
        EXPECT_TRUE(c.expenseNames.empty());
    }
    // Names before "U" are still read and dropped with A = 0.
    const ChartOfAccounts c = readChartText(generationHead(" 10 ", " 0 ") + "I1\r\nU\r\nE1\r\n");
    EXPECT_TRUE(c.incomeNames.empty());
    EXPECT_TRUE(c.expenseNames.empty());
}

TEST(ReadChart, LineEndsOfEveryKind) {
    // A line feed alone, a carriage return alone and the pair each end one line. The "x" behind
    // the reserved 0 is dropped with the rest of the head.
    const ChartOfAccounts c = readChartText(" 5 \n 2 \r 0 x\nE\rA\r\nB\nU\rC\n");
    EXPECT_EQ(c.maxOperations, 5.0f);
    EXPECT_EQ(c.incomeNames, (Names{"A", "B"}));
    EXPECT_EQ(c.expenseNames, (Names{"C"}));
}

TEST(ReadChart, FittedUIsANameNotTheSeparator) {
    const ChartOfAccounts c =
        readChartText(generationHead(" 10 ", " 2 ") + fitName("U") + "\r\nU\r\n" + fitName("U") + "\r\n");
    // Only a bare "U" separates the lists. The fitted name is "U. . . . . . . . . .", so an
    // account called "U" can stand in either list.
    EXPECT_EQ(c.incomeNames, (Names{fitName("U")}));
    EXPECT_EQ(c.expenseNames, (Names{fitName("U")}));
}

TEST(ReadChart, LettersAsALimitGiveZero) {
    // Blanks also part numbers on one line. "abc" is read as 0 and reading goes on with the 2
    // behind it.
    const ChartOfAccounts c = readChartText("abc 2 0\r\nE\r\nU\r\n");
    EXPECT_EQ(c.maxOperations, 0.0f);
    EXPECT_EQ(c.accountCount, 2.0f);
}

TEST(ReadChart, EndingTooEarlyIsPastEnd) {
    const std::string head = generationHead(" 10 ", " 2 ");
    EXPECT_EQ(failureOf(""), err::PastEnd);
    EXPECT_EQ(failureOf(" 10 "), err::PastEnd);
    EXPECT_EQ(failureOf(" 10 \r\n 2 \r\n"), err::PastEnd);
    EXPECT_EQ(failureOf(head), err::PastEnd);
    // Both names allowed by the count are there, yet the "U" is still required. Only the expense
    // list may end with the data.
    EXPECT_EQ(failureOf(head + "I1\r\nI2\r\n"), err::PastEnd);
    EXPECT_EQ(failureOf(head + "I1\r\n\x1aU\r\n"), err::PastEnd);  // Ctrl-Z ends the data
}

TEST(ReadChart, HoldsNoData) {
    EXPECT_TRUE(chartHoldsNoData(""));
    EXPECT_TRUE(chartHoldsNoData("\x1a"));
    EXPECT_FALSE(chartHoldsNoData(" 1"));
}

TEST(ItemReader, ItemsOfALine) {
    // The cases in turn are a number ended by a comma, a text stripped of its outer blanks, a
    // quoted text that keeps its comma, and the last item of a line. " rest", between the closing
    // quote and the next comma, is dropped.
    ItemReader in(" 12,  abc  ,\"x, y\" rest,last  \r\n-3");
    EXPECT_EQ(in.numberItem(), 12.0f);
    EXPECT_EQ(in.textItem(), "abc");
    EXPECT_EQ(in.textItem(), "x, y");
    EXPECT_EQ(in.textItem(), "last");
    EXPECT_FALSE(in.atEnd());
    // Reading an item crosses the line end by itself, so -3 follows "last" with no step in
    // between.
    EXPECT_EQ(in.numberItem(), -3.0f);
    EXPECT_TRUE(in.atEnd());
}

// Writes a chart with ChartWriter in a scripted machine and returns its bytes.
struct WrittenChart {
    // Held as a member so that the written files outlast write(), and a test can add a second
    // chart or read one back.
    ScriptedRun run;
    // The calls have to keep this order, because the writer puts out lines as it is told to.
    // writeHead also writes the "E" line, and writeSeparator the "U" line.
    std::string write(ChartLayout layout, float maxOps, float count, const Names& income, const Names& expense,
                      const std::string& name = "GEN.ASC") {
        ChartWriter w(run.machine(), name);
        w.writeHead(layout, maxOps, count);
        for (const auto& n : income) w.writeName(n);
        w.writeSeparator();
        for (const auto& n : expense) w.writeName(n);
        // The chart appears under its name only on close, so the file must not be read back before
        // this.
        w.close();
        return run.readFile(name);
    }
};

TEST(ChartWriter, GenerationBytes) {
    WrittenChart wc;
    // Names go in unfitted and the writer pads them, which also keeps the expense "U" from looking
    // like the separator.
    const std::string bytes = wc.write(ChartLayout::Generation, 300, 20, {"Stipendio"}, {"Casa", "U"});
    EXPECT_EQ(bytes, generationHead(" 300 ", " 20 ") + "Stipendio. . . . . .\r\nU\r\n" +
                         "Casa . . . . . . . .\r\nU. . . . . . . . . .\r\n");
}

TEST(ChartWriter, NoAccountsWritesHeadEAndU) {
    WrittenChart wc;
    EXPECT_EQ(wc.write(ChartLayout::Generation, 50, 0, {}, {}), generationHead(" 50 ", " 0 ") + "U\r\n");
}

TEST(ChartWriter, CopyAndGenerationReadTheSame) {
    const Names income{"Stipendio", "Regali", "U"};
    const Names expense{"Casa", "Auto", "Tasse e contributi vari"};
    WrittenChart wc;
    // The count of 5 is above the three names in each list, so reading ends at the separator and
    // at the end of the data, not at the limit.
    const ChartOfAccounts gen = readChartText(wc.write(ChartLayout::Generation, 300, 5, income, expense));
    wc.write(ChartLayout::Copy, 300, 5, income, expense, "GEN-COP.ASC");
    EXPECT_EQ(readChart(wc.run.machine(), "GEN-COP.ASC"), gen);
    EXPECT_EQ(gen.incomeNames, (Names{fitName("Stipendio"), fitName("Regali"), fitName("U")}));
    EXPECT_EQ(gen.expenseName(3), "Tasse e contributi v");
}

TEST(ChartWriter, NamesTheReaderWouldSplitAreQuoted) {
    WrittenChart wc;
    // Unquoted, the first name would break at its comma and the second would lose its leading
    // blanks when read.
    const std::string bytes = wc.write(ChartLayout::Generation, 10, 3, {"Luce, gas", "  Banca"}, {});
    // The name is fitted before it is quoted, so the padding stands inside the quotes and the 20
    // characters come back whole.
    EXPECT_NE(bytes.find("\"Luce, gas. . . . . .\"\r\n"), std::string::npos);
    const ChartOfAccounts c = readChartText(bytes);
    EXPECT_EQ(c.incomeNames, (Names{fitName("Luce, gas"), fitName("  Banca")}));
}

TEST(ChartWriter, OldChartStaysUntilClose) {
    WrittenChart wc;
    wc.run.writeFile("GEN.ASC", "old");
    {
        ChartWriter w(wc.run.machine(), "GEN.ASC");
        w.writeHead(ChartLayout::Generation, 1, 1);
        EXPECT_EQ(wc.run.readFile("GEN.ASC"), "old");
    }  // dropped without close: the old chart is kept
    EXPECT_EQ(wc.run.readFile("GEN.ASC"), "old");
}

TEST(ReadChart, MissingFileIsFileNotFound) {
    ScriptedRun run;
    try {
        (void)readChart(run.machine(), "GEN.ASC");
        // Reached only if readChart returns; without it a missing file that raised no error would
        // pass unnoticed.
        ADD_FAILURE();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
    // A file that exists but is empty is a different case from a missing one: it can be opened and
    // is reported as holding no data.
    run.writeFile("GEN.ASC", "");
    EXPECT_TRUE(chartHoldsNoData(run.machine(), "GEN.ASC"));
}

}  // namespace
}  // namespace gestiva
