// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's title screen, menu and the start of the other programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva {
namespace {

namespace key = test_support::keys::launcher;

// Columns count from 1, as on the screen, so column 1 adds no blanks. at(14, "SCEGLI>") gives 13
// blanks and then the text in columns 14 to 20. A column below 1 must not be passed, since the
// count of blanks is unsigned.
std::string at(int column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

TEST(LauncherMenu, TitleScreenIn40ColumnsWaitsForAKey) {
    ScriptedRun run;
    // No keys are scripted, so the run stops at the first wait for a key and leaves the title
    // screen in place for the checks.
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(run.screen().columns(), 40);
    EXPECT_FALSE(run.machine().keyboard().labelsShown());
    EXPECT_EQ(run.row(3), at(14, "GESTIVA'"));
    EXPECT_EQ(run.row(13), at(12, "For MS-DOS system"));
    EXPECT_EQ(run.row(15), at(14, "Version 1.00"));
    EXPECT_EQ(run.row(20), at(2, std::string(37, '-')));
    EXPECT_EQ(run.row(22), at(13, "PREMI UN TASTO"));
}

TEST(LauncherMenu, MenuShowsTheSixChoicesAndTheKeyLabels) {
    ScriptedRun run;
    // This one key is used up by the title screen; the menu then finds no input and stays on the
    // screen.
    run.keys("x");
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(run.screen().columns(), 40);
    EXPECT_EQ(run.row(3), at(16, "MENU'"));
    EXPECT_EQ(run.row(6), at(3, "<F1> PRINCIPALE"));
    EXPECT_EQ(run.row(8), at(3, "<F2> GESTIONE FILE AUTOCARICATO"));
    EXPECT_EQ(run.row(10), at(3, "<F3> GESTIONE C/C"));
    EXPECT_EQ(run.row(12), at(3, "<F4> CALCOLI RIASSUNTIVI FINE ANNO"));
    EXPECT_EQ(run.row(14), at(3, "<F5> PROGRAMMAZIONE STAMPANTE"));
    EXPECT_EQ(run.row(16), at(3, "<F6> ESCE"));
    EXPECT_EQ(run.row(21), at(14, "SCEGLI>"));
    EXPECT_EQ(run.screen().cursorRow(), 21);
    // The prompt starts in column 14 and is seven characters long, so the cursor waits in column
    // 21.
    EXPECT_EQ(run.screen().cursorColumn(), 21);

    const Keyboard& keyboard = run.machine().keyboard();
    // The blanks belong to the texts: a choice is complete at eight characters, so a shorter label
    // is padded to that length.
    const char* texts[10] = {"REG.MESE", "CONT.GEN", "C/C     ", "FINE-ANN", "STAMPANT", "ESCE    ", "", "", "", ""};
    // Keys count from 1 and the array from 0: F3 is compared with texts[2].
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(keyboard.functionKeyText(n), texts[n - 1]) << "F" << n;
    EXPECT_TRUE(keyboard.labelsShown());
    EXPECT_NE(run.row(25), "");
}

struct StartCase {
    const char* keys;
    const char* program;
};

// GoogleTest finds this function through the type's namespace and uses it to show the case in its
// messages, so it has to stay in the same namespace as the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class LauncherStart : public ::testing::TestWithParam<StartCase> {};

// The started program finds the screen in 80 columns with the key-label
// line off; when it ends, the menu comes back in 40 columns with its key
// labels, and takes the next choice.
TEST_P(LauncherStart, StartsTheChosenProgramAndComesBackToTheMenu) {
    ScriptedRun run;
    // The three starting values differ from the ones expected below, so the test also fails if the
    // callback never runs.
    int columnsSeen = 0;
    bool labelsSeen = true;
    std::string bottomRowSeen = "?";
    // The screen has to be read inside the callback: when run() returns, the menu has already been
    // drawn again in 40 columns.
    run.starter().onStart = [&](const std::string&) {
        columnsSeen = run.screen().columns();
        labelsSeen = run.machine().keyboard().labelsShown();
        bottomRowSeen = run.row(25);
        return 0;
    };
    run.keys(key::PastTitle + GetParam().keys + "{WAIT}");
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    // The whole list is compared, so a second start or a wrong name fails as well.
    ASSERT_EQ(run.starter().started, std::vector<std::string>{GetParam().program});
    EXPECT_EQ(columnsSeen, 80);
    EXPECT_FALSE(labelsSeen);
    EXPECT_EQ(bottomRowSeen, "");
    EXPECT_EQ(run.screen().columns(), 40);
    EXPECT_TRUE(run.machine().keyboard().labelsShown());
    EXPECT_EQ(run.row(3), at(16, "MENU'"));
    EXPECT_EQ(run.row(21), at(14, "SCEGLI>"));
    EXPECT_NE(run.row(25), "");
}

// A function key counts as its eight characters. In "esce    {F4}" the typed text fills one choice
// that matches nothing, and F4 then fills the next one. In "ABCD{ENTER}EFG{F1}" Enter is the fifth
// character and G the eighth, so F1 begins a new choice.
INSTANTIATE_TEST_SUITE_P(
    Choices, LauncherStart,
    ::testing::Values(
        StartCase{"{F1}", "REGMESE.EXE"}, StartCase{"{F2}", "CONTIGEN.EXE"}, StartCase{"{F3}", "BANCA.EXE"},
        StartCase{"{F4}", "SINTESI.EXE"},
        // the eight characters typed by hand
        StartCase{"REG.MESE", "REGMESE.EXE"}, StartCase{"C/C     ", "BANCA.EXE"},
        // Enter as the fifth of eight characters: the menu comes
        // back and only the next eight count
        StartCase{"ABCD{ENTER}EFG{F1}", "REGMESE.EXE"},
        // F7 and F10 type nothing
        StartCase{"{F7}{F10}{F2}", "CONTIGEN.EXE"},
        // the comparison is exact: lower case, or a character in place of a trailing blank, matches nothing
        StartCase{"esce    {F4}", "SINTESI.EXE"}, StartCase{"ESCE   .{F3}", "BANCA.EXE"}));

TEST(LauncherMenu, ProgramsOneAfterTheOtherThenF6Leaves) {
    ScriptedRun run;
    // BANCA.EXE gives back 1 instead of 0; the menu must return all the same and take the F4 that
    // follows.
    run.starter().onStart = [](const std::string& name) { return name == "BANCA.EXE" ? 1 : 0; };
    run.keys(key::PastTitle + "{F1}{F3}{F4}" + key::mainMenu::Leave);
    const RunResult result = run.run(launcher::run);

    ASSERT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(run.starter().started, (std::vector<std::string>{"REGMESE.EXE", "BANCA.EXE", "SINTESI.EXE"}));
    EXPECT_EQ(run.screen().columns(), 80);
}

TEST(LauncherMenu, SevenCharactersAreNotYetAChoice) {
    ScriptedRun run;
    run.keys(key::PastTitle + "REG.MES");
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    // The row holds nothing but the prompt, so the seven characters typed are not echoed.
    EXPECT_EQ(run.row(21), at(14, "SCEGLI>"));
}

TEST(LauncherMenu, F6LeavesWithAClearScreenIn80Columns) {
    ScriptedRun run;
    run.keys(key::PastTitle + key::mainMenu::Leave);
    const RunResult result = run.run(launcher::run);

    ASSERT_EQ(result.end, RunEnd::Returned);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(run.screen().columns(), 80);
    EXPECT_FALSE(run.machine().keyboard().labelsShown());
    const std::string text = run.screenText();
    // The screen text separates the rows with line ends, so a clear screen leaves no other
    // character.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == '\n'; })) << text;
}

TEST(LauncherMenu, MissingProgramEndsWithFileNotFound) {
    ScriptedRun run;
    auto& available = run.starter().available;
    // std::remove only moves the remaining names forward; erase then shortens the list. The name
    // must be gone before the run starts.
    available.erase(std::remove(available.begin(), available.end(), "BANCA.EXE"), available.end());
    run.keys(key::PastTitle + key::mainMenu::Bank);
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::Unhandled);
    EXPECT_EQ(result.errorNumber, 53);
}

}  // namespace
}  // namespace gestiva
