// SPDX-License-Identifier: GPL-3.0-or-later
// Two people at work in one folder: a save that would replace a file
// another program has changed since this one loaded or saved it asks
// first. "N" keeps the other's work, "S" replaces it as before.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bank/program.h"
#include "charteditor/program.h"
#include "common/console.h"
#include "ledger/program.h"
#include "platform/scripted.h"
#include "tests/support/program_process.h"
#include "tests/support/keys.h"
#include "tests/support/ledger_dialogue.h"
#include "tests/support/suite_files.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;
namespace L = test_support::keys::ledger;
namespace B = test_support::keys::bank;
namespace C = test_support::keys::charteditor;

const std::string question(ChangedFileQuestion);
// As a screen row shows it, without its trailing blank.
const std::string questionRow = question.substr(0, question.size() - 1);

// Runs `first` in this process with `keys`; the moment it has taken them
// all and waits, `meanwhile` runs (another program at work in the same
// folder), then `rest` is typed. True when the program waited for a key
// with the question on the screen.
std::string askedScreen;  // the screen as the question waited for its answer

bool runAround(ScriptedRun& run, ProgramFn first, const std::string& keys, const std::function<void()>& meanwhile,
               const std::string& rest) {
    bool done = false, asked = false;
    run.keys(keys);
    run.frontEnd().onWait = [&](const TextScreen& screen) {
        if (!asked && screen.dump().find(questionRow) != std::string::npos) {
            asked = true;
            askedScreen = screen.dump();
        }
        if (done || run.frontEnd().keysLeft() != 0) return;
        done = true;
        meanwhile();
        run.keys(rest);
    };
    run.run(first);
    return asked;
}

// REGMESE A loads March, REGMESE B (a process of its own) loads it, adds
// an operation and saves; then A adds its own and saves.
TEST(LostUpdate, SecondLedgerSavingOverTheFirstsMonthAsksFirst) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "answer S" : "answer N");
        ScriptedRun a;
        a.writeFile("GEN.ASC", test_support::threeAccountChart(30));
        a.writeFile("CA992M03.CCA", test_support::march992File);
        const std::string bKeys =
            "16\r3\r992\r"
            "2"
            "20\r1\rdi B\r50\r"
            "\r"
            "nn"
            "5s"
            "00";
        const auto otherLedger = [&] {
            const test_support::ProcessOutcome b = test_support::runProgram(REGMESE_PATH, a.dir(), bKeys);
            ASSERT_NE(a.readFile("CA992M03.CCA").find("di B"), std::string::npos) << b.screen;
        };
        const std::string aAdds = L::entryMenu::ContinueMonth + L::operation("21", "2", "di A", "70") + L::EndOfMonth +
                                  L::No + L::No + L::entryMenu::Save + L::Yes;
        EXPECT_TRUE(runAround(a, ledger::run, test_support::loadMarch992, otherLedger,
                              aAdds + (replace ? L::Yes : L::No) + L::entryMenu::Back));
        // The question stands on the row after the save's last answer.
        const std::string before = askedScreen.substr(0, askedScreen.find(questionRow));
        const std::string lastRows = before.substr(before.rfind('\n', before.size() - 2) + 1);
        EXPECT_NE(lastRows.find("Posso salvarlo con tale nome (S/N) ? s"), std::string::npos) << askedScreen;
        const std::string file = a.readFile("CA992M03.CCA");
        EXPECT_EQ(file.find("di B") != std::string::npos, !replace) << file;
        EXPECT_EQ(file.find("di A") != std::string::npos, replace) << file;
    }
}

TEST(LostUpdate, NoQuestionWhenTheFileIsAsThisProgramLeftIt) {
    // Saved twice by the same program, and after a load: nobody else
    // wrote it, so nothing is asked.
    ScriptedRun a;
    a.writeFile("GEN.ASC", test_support::threeAccountChart(30));
    a.writeFile("CA992M03.CCA", test_support::march992File);
    const auto saved = [&] { return fs::last_write_time(a.dir() / "CA992M03.CCA"); };
    const auto before = saved();
    fs::file_time_type first{};
    EXPECT_FALSE(runAround(
        a, ledger::run, test_support::loadMarch992 + L::entryMenu::Save + L::Yes, [&] { first = saved(); },
        L::entryMenu::Save + L::Yes + L::entryMenu::Back));
    EXPECT_NE(first, before) << "the first save did not happen";
    EXPECT_NE(saved(), first) << "the second save did not happen";
}

// BANCA: the bank file loaded, then replaced by another program's save
// (a new file renamed over it, as every save of the suite writes).
TEST(LostUpdate, BankSavingOverAnotherProgramsSaveAsksFirst) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "answer S" : "answer N");
        ScriptedRun a;
        suitefiles::writeWorkingFolder(a.dir());
        const fs::path file = a.dir() / suitefiles::BankFileName;
        const std::string other = suitefiles::bankFile() + " ";
        const auto otherSave = [&] {
            suitefiles::writeHostFile(a.dir() / "other", other);
            fs::rename(a.dir() / "other", file);
        };
        EXPECT_TRUE(
            runAround(a, bank::run, B::load("26", "1") + B::interest() + B::AnyKey, otherSave,
                      B::choose(B::mainMenu::Save) + B::bankFile("26", "1") + (replace ? "S" + B::AnyKey : "N")));
        EXPECT_EQ(suitefiles::readHostFile(file) == other, !replace);
    }
}

// BANCA again, the file written over in place (as "cp" does: the inode
// stays) with as many bytes as before, within the second of the load: the
// time it was last written, to the nanosecond, is all that tells.
TEST(LostUpdate, BankSavingOverACopyOfTheSameSizeInTheSameSecondAsksFirst) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "answer S" : "answer N");
        ScriptedRun a;
        suitefiles::writeWorkingFolder(a.dir());
        const fs::path file = a.dir() / suitefiles::BankFileName;
        const auto writtenAt = [&](long nanoseconds) {
            const timespec times[2] = {{1767225600, nanoseconds}, {1767225600, nanoseconds}};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        };
        writtenAt(100000000);
        std::string other = suitefiles::readHostFile(file);
        const std::size_t digit = other.find_first_of("123456789");
        ASSERT_NE(digit, std::string::npos);
        other[digit] = other[digit] == '9' ? '8' : static_cast<char>(other[digit] + 1);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const auto otherCopy = [&] {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << other;
            writtenAt(200000000);
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            ASSERT_EQ(after.st_ino, before.st_ino);
            ASSERT_EQ(after.st_size, before.st_size);
        };
        EXPECT_TRUE(
            runAround(a, bank::run, B::load("26", "1") + B::interest() + B::AnyKey, otherCopy,
                      B::choose(B::mainMenu::Save) + B::bankFile("26", "1") + (replace ? "S" + B::AnyKey : "N")));
        EXPECT_EQ(suitefiles::readHostFile(file) == other, !replace);
    }
}

// CONTIGEN's update: a GEN-COP.ASC made by another program while the
// update ran is not overwritten without a word.
TEST(LostUpdate, ChartUpdateOverACopyMadeMeanwhileAsksFirst) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "answer S" : "answer N");
        ScriptedRun a;
        a.writeFile("GEN.ASC", suitefiles::chartFile());
        const std::string update = C::mainMenu::Update + C::limits("", "5") + C::Keep + C::name("Bonus") + C::Keep +
                                   C::Yes + C::name("Affitti") + C::name("") + C::No + C::Keep;
        const auto otherCopy = [&] { a.writeFile("GEN-COP.ASC", "another copy"); };
        EXPECT_TRUE(
            runAround(a, charteditor::run, update, otherCopy, C::name("STOP") + (replace ? C::Yes : C::No) + C::No));
        EXPECT_EQ(a.readFile("GEN-COP.ASC") == "another copy", !replace);
    }
}

}  // namespace
}  // namespace gestiva
