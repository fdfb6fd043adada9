// SPDX-License-Identifier: GPL-3.0-or-later
// Files and values no program of the suite writes, met by the programs:
// special files where a data file should be, files whose mode forbids a
// save, numbers that are not finite, sums that leave single precision, a
// chart too large for the process's memory. Each ends on the program's
// error screen (or its damaged-file message) with the files as they were.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bank/program.h"
#include "charteditor/program.h"
#include "fed_run.h"
#include "ledger/program.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/address_space_limit.h"
#include "tests/support/keys.h"
#include "tests/support/ledger_dialogue.h"
#include "tests/support/suite_files.h"

namespace gestiva::faults {
namespace {

namespace fs = std::filesystem;
using test_support::loadMarch992;
namespace bankKeys = test_support::keys::bank;
namespace editorKeys = test_support::keys::charteditor;

// BANCA's menu keys wait for the prompt: a key typed ahead within its
// polling window would cancel the first.
const std::string bankLoad = bankKeys::load("26", "1");

bool shows(const ScriptedRun& run, const std::string& text) { return run.screenText().find(text) != std::string::npos; }

// --- Special files ------------------------------------------------------

struct SpecialFile {
    const char* what;
    ProgramFn program;
    const char* file;  // the name the program opens
    std::string keys;
    const char* shown;  // the failure as the error screen shows it
};

// A FIFO would make a load wait for ever, /dev/zero and /dev/urandom
// never end: each is a file that cannot be read (75), shown at once.
TEST(SpecialFiles, AreRefusedOnTheErrorScreenInsteadOfRead) {
    const SpecialFile cases[] = {
        {"a FIFO as the month file", ledger::run, "CA992M03.CCA", loadMarch992, "Errore n. 75  alla linea"},
        {"/dev/zero as the month file", ledger::run, "CA992M03.CCA", loadMarch992, "Errore n. 75  alla linea"},
        {"/dev/zero as the chart", ledger::run, "GEN.ASC", "", "Errore n. 75  alla linea"},
        {"/dev/urandom as the chart of the editor's update", charteditor::run, "GEN.ASC", "2",
         "Errore n. 75  alla linea n."},
        {"/dev/urandom as the bank file", bank::run, suitefiles::BankFileName, bankLoad,
         "E R R O R E  :  75  alla linea"},
    };
    for (const SpecialFile& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRun run;
        suitefiles::writeWorkingFolder(run.dir());
        fs::remove(run.dir() / c.file);
        const std::string what = c.what;
        if (what.find("FIFO") != std::string::npos)
            ASSERT_EQ(::mkfifo((run.dir() / c.file).c_str(), 0644), 0);
        else
            fs::create_symlink(what.find("urandom") != std::string::npos ? "/dev/urandom" : "/dev/zero",
                               run.dir() / c.file);
        run.keys(c.keys);
        const RunResult result = run.run(c.program);
        EXPECT_EQ(result.end, RunEnd::InputExhausted);
        EXPECT_TRUE(shows(run, c.shown)) << run.screenText();
    }
}

// --- Files whose mode forbids a save --------------------------------------

struct ReadOnlyFile {
    const char* what;
    ProgramFn program;
    const char* file;
    std::string keys;
    const char* shown;
};

TEST(ReadOnlyFiles, AreNotReplacedByASave) {
    const ReadOnlyFile cases[] = {
        {"REGMESE month file", ledger::run, "CA992M04.CCA", loadMarch992 + "5n4{ENTER}992{ENTER}{ENTER}",
         "Errore n. 75  alla linea"},
        {"CONTIGEN chart", charteditor::run, "GEN.ASC", editorKeys::mainMenu::Generation,
         "Errore n. 75  alla linea n."},
        {"CONTIGEN copy", charteditor::run, "GEN-COP.ASC", editorKeys::mainMenu::Update, "Errore n. 75  alla linea n."},
        {"BANCA bank file", bank::run, suitefiles::BankFileName,
         bankKeys::newAccount("10") + bankKeys::opening("A", "1000") + bankKeys::EndOfEntry + bankKeys::interest("5") +
             bankKeys::AnyKey + bankKeys::choose(bankKeys::mainMenu::Save) + bankKeys::bankFile("26", "1"),
         "E R R O R E  :  75  alla linea"},
    };
    for (const ReadOnlyFile& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRun run;
        suitefiles::writeWorkingFolder(run.dir());
        const fs::path target = run.dir() / c.file;
        if (!fs::exists(target)) suitefiles::writeHostFile(target, "kept as it is\r\n");
        const std::string before = suitefiles::readHostFile(target);
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        run.keys(c.keys);
        run.run(c.program);
        EXPECT_TRUE(shows(run, c.shown)) << run.screenText();
        EXPECT_EQ(suitefiles::readHostFile(target), before);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        for (const auto& entry : fs::directory_iterator(run.dir()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

// --- Numbers that are not finite ------------------------------------------

// An opening balance of 3E+38 and an income of 3E+38: the balance would
// leave single precision, so the amount is refused with failure 6 where it
// is typed, and F1 asks it again.
TEST(Overflow, AnAmountCarryingTheBalanceBeyondSinglePrecisionIsFailureSix) {
    ScriptedRun run;
    suitefiles::writeWorkingFolder(run.dir());
    run.keys(
        "11"
        "3E+38{ENTER}"
        "1{ENTER}1{ENTER}entrata{ENTER}3E+38{ENTER}");
    run.run(ledger::run);
    EXPECT_TRUE(shows(run, "Errore n. 6  alla linea")) << run.screenText();
    EXPECT_EQ(run.row(25), ">");

    ScriptedRun retried;
    suitefiles::writeWorkingFolder(retried.dir());
    retried.keys(
        "11"
        "3E+38{ENTER}"
        "1{ENTER}1{ENTER}entrata{ENTER}3E+38{ENTER}"
        "{F1}"
        "1000{ENTER}"
        "{ENTER}"
        "s"
        "5{ENTER}992{ENTER}{ENTER}"
        "n");
    retried.run(ledger::run);
    const std::string saved = retried.readFile("CA992M05.CCA");
    ASSERT_FALSE(saved.empty()) << retried.screenText();
    EXPECT_EQ(saved.find("INF"), std::string::npos) << saved;
    EXPECT_NE(saved.find(" 3E+38 \r\n"), std::string::npos) << saved;  // the opening balance
}

// The balance calculation of a month whose income totals leave single
// precision fails with 6 instead of storing an infinity.
TEST(Overflow, TotalsBeyondSinglePrecisionAreFailureSixInTheCalculation) {
    ScriptedRun run;
    suitefiles::writeWorkingFolder(run.dir());
    MonthFileText month;
    writeMonthFileHead(month, MonthResults{}, std::vector<MonthAccountRow>(suitefiles::Accounts));
    month.number(0);
    month.endRecord();
    writeOperationRecord(month, {1, 1, "premio", 3e38f, 3e38f});
    writeOperationRecord(month, {2, 1, "premio", 3e38f, 3e38f});
    run.writeFile("CA992M03.CCA", month.bytes());
    run.keys(loadMarch992 +
             "0"
             "21"
             "{ENTER}");
    run.run(ledger::run);
    EXPECT_TRUE(shows(run, "Errore n. 6  alla linea")) << run.screenText();
}

// A month file holding « INF » (as an older program saved an overflowing
// balance) is damaged: the load says so instead of reading 0.
TEST(NonFiniteNumbers, MakeAMonthFileDamagedOnLoad) {
    for (const char* written : {" INF ", "-INF ", " NAN "}) {
        SCOPED_TRACE(written);
        ScriptedRun run;
        suitefiles::writeWorkingFolder(run.dir());
        std::string bytes = suitefiles::monthFile(5, 3e38f);
        const std::size_t opening = bytes.find(" 3E+38 \r\n");
        ASSERT_NE(opening, std::string::npos);
        bytes.replace(opening, 6, written);
        run.writeFile("CA992M03.CCA", bytes);
        // The message shows until the start-over draws the title screen,
        // without waiting for a key: watched at every output.
        bool damaged = false, failed = false;
        TextScreen& screen = run.machine().screen();
        screen.setOutputHook([&] {
            const std::string text = screen.dump();
            damaged = damaged || text.find("Il file e' sciupato") != std::string::npos;
            failed = failed || text.find("Errore n.") != std::string::npos;
        });
        run.keys(loadMarch992);
        run.run(ledger::run);
        EXPECT_TRUE(damaged);
        EXPECT_FALSE(failed);
    }
}

// --- Memory ----------------------------------------------------------------

// A chart of 3,000,000 operations under an address-space limit of 200 MB
// more than the process uses: the ledger's table check refuses it with
// failure 7 and its message.
TEST(Memory, AChartTooLargeForTheAddressSpaceLimitIsFailureSeven) {
    if (test_support::underAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ScriptedRun run;
        run.writeFile("GEN.ASC", test_support::threeAccountChart(3000000));
        if (!test_support::limitAddressSpaceTo(200u << 20)) _exit(90);
        run.run(ledger::run);
        const bool number = shows(run, "Errore n. 7  alla linea");
        const bool message = shows(run, "Non ho piu' memoria libera");
        if (!(number && message)) std::fprintf(stderr, "%s\n", run.screenText().c_str());
        _exit(number && message ? 0 : 91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "91: the error screen did not show failure 7 with its message";
}

}  // namespace
}  // namespace gestiva::faults
