// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated dot-matrix printer: what each control sequence of the suite
// does to the printed page, the settings it keeps, and the page as text.

#include "platform/printer_emulation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/printed_pages.h"
#include "platform/printer_state.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// The sequences the launcher's set-up sends, byte for byte.
const std::string letterQualityOn = bytes({27, 120, 49});
const std::string letterQualityOff = bytes({27, 120, 48});
const std::string pica = bytes({27, 33, 0});
const std::string elite = bytes({27, 77, 0});
const std::string condensed = bytes({27, 15, 0});
std::string margin(int m) { return bytes({27, 108, m}); }

std::string textOf(const std::string& job, PrinterState state = {}) {
    PrinterEmulator printer(state);
    printer.feed(job);
    return pagesAsText(printer.pages());
}

PrinterState stateAfter(const std::string& job, PrinterState state = {}) {
    PrinterEmulator printer(state);
    printer.feed(job);
    return printer.state();
}

TEST(PrinterEmulation, SetUpSequencesChangeTheSettingsAndPrintNothing) {
    struct Case {
        const char* what;
        std::string sent;
        PrinterState expected;
    };
    PrinterState nlq;
    nlq.letterQuality = true;
    PrinterState eliteState;
    eliteState.elite = true;
    PrinterState condensedState;
    condensedState.condensed = true;
    PrinterState margin10;
    margin10.leftMarginUnits = 120;  // ten pica columns: one inch
    PrinterState margin10Elite = margin10;
    margin10Elite.elite = true;
    PrinterState allModes;
    allModes.elite = allModes.condensed = allModes.emphasized = allModes.doubleStrike = allModes.doubleWidth = true;
    const Case cases[] = {
        {"letter quality on", letterQualityOn, nlq},
        {"then off", letterQualityOn + letterQualityOff, PrinterState{}},
        {"elite (and its byte 0)", elite, eliteState},
        {"condensed (and its byte 0)", condensed, condensedState},
        {"pica ends elite", elite + pica, PrinterState{}},
        {"pica ends condensed", condensed + pica, PrinterState{}},
        {"elite after condensed", condensed + elite, eliteState},
        {"margin 10", margin(10), margin10},
        // The margin is a place on the paper, set in the pitch of the moment.
        {"margin 10 then elite", margin(10) + elite, margin10Elite},
        {"SI and DC2", bytes({15}), condensedState},
        {"DC2 ends condensed", bytes({15, 18}), PrinterState{}},
        {"ESC ! with every pitch and mode bit", bytes({27, 33, 1 | 4 | 8 | 16 | 32}), allModes},
        {"ESC @ resets everything", letterQualityOn + margin(10) + condensed + bytes({27, 64}), PrinterState{}},
        {"ESC P back to pica", elite + bytes({27, 80}), PrinterState{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterEmulator printer{PrinterState{}};
        printer.feed(c.sent);
        EXPECT_EQ(printer.state(), c.expected);
        EXPECT_TRUE(printer.pages().empty());
    }
}

TEST(PrinterEmulation, SequencesSplitAcrossSendsAreReadWhole) {
    PrinterEmulator printer{PrinterState{}};
    printer.feed("\x1B");
    printer.feed("l");
    printer.feed(std::string(1, '\x05'));
    printer.feed("ab\r\n");
    EXPECT_EQ(pagesAsText(printer.pages()), "     ab\n");
}

TEST(PrinterEmulation, LinesTextAndMarginAsBlanks) {
    // Code page 437: accented letters and box drawing.
    EXPECT_EQ(textOf("Caff\x8A e citt\x85\r\n\xC4\xC4\xB3\r\n"), "Caffè e città\n──│\n");
    // Empty lines stay, trailing blanks go.
    EXPECT_EQ(textOf("\r\nuno   \r\n\r\ndue\r\n"), "\nuno\n\ndue\n");
    // The margin in the text is the margin on paper, counted in the pitch
    // the line is printed in: ten pica columns are twelve elite ones.
    EXPECT_EQ(textOf(margin(10) + "x\r\n"), std::string(10, ' ') + "x\n");
    EXPECT_EQ(textOf(margin(10) + elite + "x\r\n"), std::string(12, ' ') + "x\n");
    // A CR alone goes back to the margin: what is printed again overprints.
    EXPECT_EQ(textOf("abc\rX\r\n"), "Xbc\n");
    // Tab stops every eight columns.
    EXPECT_EQ(textOf("a\tb\r\n"), "a       b\n");
}

TEST(PrinterEmulation, EachPitchFillsTheEightInchLine) {
    struct Case {
        const char* what;
        std::string pitch;
        std::size_t columns;
    };
    const Case cases[] = {{"pica", pica, 80}, {"elite", elite, 96}, {"condensed", condensed, 137}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string full(c.columns, 'x');
        EXPECT_EQ(textOf(c.pitch + full + "\r\n"), full + "\n");
        // One character more goes on at the start of the next line.
        EXPECT_EQ(textOf(c.pitch + full + "y\r\n"), full + "\ny\n");
    }
    // A margin takes its room from the same line.
    EXPECT_EQ(textOf(margin(10) + std::string(71, 'x') + "\r\n"),
              std::string(10, ' ') + std::string(70, 'x') + "\n" + std::string(10, ' ') + "x\n");
}

TEST(PrinterEmulation, SequencesWithDataAreNotPrinted) {
    // A bit image of three columns, underline, a character table, tab stops.
    const std::string job = "a" + bytes({27, 75, 3, 0, 65, 66, 67}) + bytes({27, 45, 1}) + bytes({27, 116, 1}) +
                            bytes({27, 68, 4, 10, 0}) + "b" + bytes({0, 7, 127}) + "c\r\n";
    EXPECT_EQ(textOf(job), "abc\n");
}

TEST(PrinterEmulation, PagesOfSixtySixLinesAndFormFeeds) {
    std::string job;
    for (int i = 1; i <= 67; ++i) job += "riga " + std::to_string(i) + "\r\n";
    PrinterEmulator printer{PrinterState{}};
    printer.feed(job);
    const PrintedPages pages = printer.pages();
    ASSERT_EQ(pages.pages.size(), 2u);
    const std::string text = pagesAsText(pages);
    EXPECT_NE(text.find("riga 66\n\friga 67\n"), std::string::npos);

    EXPECT_EQ(textOf("uno\r\n\fdue\r\n"), "uno\n\fdue\n");
    // A form feed at the end leaves no empty sheet behind.
    PrinterEmulator ejected{PrinterState{}};
    ejected.feed("uno\r\n\f");
    EXPECT_EQ(ejected.pages().pages.size(), 1u);
    // Eight lines an inch: 88 lines on the 11-inch form.
    PrinterEmulator tight{PrinterState{}};
    std::string eighty;
    for (int i = 0; i < 88; ++i) eighty += "x\r\n";
    tight.feed(bytes({27, 48}) + eighty);
    EXPECT_EQ(tight.pages().pages.size(), 1u);
    tight.feed("x\r\n");
    EXPECT_EQ(tight.pages().pages.size(), 2u);
}

TEST(PrinterEmulation, RunsCarryPitchWeightAndPlace) {
    PrinterEmulator printer{PrinterState{}};
    printer.feed(margin(10) + "ab" + bytes({27, 69}) + "C" + elite + "d\r\n" + bytes({27, 77}) + "e\r\n");
    const PrintedPages pages = printer.pages();
    ASSERT_EQ(pages.pages.size(), 1u);
    const auto& runs = pages.pages[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, U"ab");
    EXPECT_EQ(runs[0].xUnits, 120);
    EXPECT_EQ(runs[0].characterUnits, 12);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, U"C");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].xUnits, 144);
    EXPECT_EQ(runs[2].text, U"d");
    EXPECT_EQ(runs[2].characterUnits, 10);
    EXPECT_EQ(runs[2].xUnits, 156);
    EXPECT_EQ(runs[3].yUnits, 36);
    EXPECT_EQ(runs[3].xUnits, 120);
}

class StateFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-state-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(StateFile, KeptAcrossPrintersAndMissingOrDamagedIsSwitchedOn) {
    const fs::path file = root_ / "deep" / "folder" / "printer-state";
    EXPECT_EQ(loadPrinterState(file), PrinterState{});
    const PrinterState set = stateAfter(letterQualityOn + margin(7) + elite);
    ASSERT_TRUE(savePrinterState(file, set));
    EXPECT_EQ(loadPrinterState(file), set);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    // The next job starts with it.
    EXPECT_EQ(textOf("x\r\n", loadPrinterState(file)), std::string(8, ' ') + "x\n");  // 7 pica columns in elite

    std::ofstream(file) << "left-margin 99999\nright-margin 10\n";
    EXPECT_EQ(loadPrinterState(file), PrinterState{});
    std::ofstream(file) << "rubbish\ncondensed 1\n";
    PrinterState condensedOnly;
    condensedOnly.condensed = true;
    EXPECT_EQ(loadPrinterState(file), condensedOnly);
    // A folder that cannot be made keeps nothing.
    std::ofstream(root_ / "plain") << "x";
    EXPECT_FALSE(savePrinterState(root_ / "plain" / "printer-state", set));
}

}  // namespace
}  // namespace gestiva
