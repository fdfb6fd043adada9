// SPDX-License-Identifier: GPL-3.0-or-later
// Fault injection: every function that writes a file and every report
// that prints, with the failure injected at each write (or each printer
// send) in turn. The error screen must show the failure's number, the
// file that was there before must be whole while the error screen shows
// (and afterwards, when the job is abandoned), and the retry answer, once
// the fault is cleared, must finish the job exactly as a run without any
// fault does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "tests/support/suite_files.h"
#include "bank/program.h"
#include "charteditor/program.h"
#include "launcher/launcher.h"
#include "summary/summary.h"
#include "fed_run.h"
#include "ledger/program.h"
#include "platform/run_error.h"
#include "tests/support/keys.h"
#include "tests/support/ledger_dialogue.h"
#include "tests/support/recorded_disk_calls.h"

namespace gestiva::faults {
namespace {

namespace fs = std::filesystem;

const ErrorScreenStyle ledgerStyle{"Errore n."};
const ErrorScreenStyle editorStyle{"Errore n."};
const ErrorScreenStyle bankStyle{"E R R O R E  : "};

// Keys that load CA992M03.CCA (41 operations in the suite's folder) into
// the ledger from the main menu and leave it at the entry sub-menu.
const std::string& loadMarch = test_support::loadMarch992;
namespace ledgerKeys = test_support::keys::ledger;
namespace bankKeys = test_support::keys::bank;
namespace editorKeys = test_support::keys::charteditor;
namespace launcherKeys = test_support::keys::launcher;
// From the entry sub-menu to the monthly-reports sub-menu; from the main
// menu to the annual one.
const std::string toMonthlyMenu = ledgerKeys::entryMenu::Back + ledgerKeys::mainMenu::MonthlyMenu;
const std::string& annualMenu = ledgerKeys::mainMenu::AnnualMenu;
const std::string firstQuarter992 = ledgerKeys::yearRange("992", "1", "992", "3");
// BANCA: the bank file of account 1, year 26, loaded from the current
// drive, its rate and tax kept.
const std::string loadBankFile =
    bankKeys::mainMenu::Load + bankKeys::bankFile("26", "1") + bankKeys::interest() + bankKeys::AnyKey;

struct Job {
    const char* title;
    ProgramFn program;
    ErrorScreenStyle style;
    std::string keys;     // the whole job from the start of the program
    std::string retry;    // the error screen's answer that runs the step again
    std::string abandon;  // its answer that gives the job up
    // File jobs: the file written, on drive `drive` (0: current folder).
    char drive = 0;
    std::string file;
};

const std::string oldMonth = suitefiles::monthFile(5, 1000);

const Job fileJobs[] = {
    {"REGMESE save on drive A", ledger::run, ledgerStyle,
     loadMarch + ledgerKeys::entryMenu::Save + ledgerKeys::No + ledgerKeys::saveAs("4", "992", "A"), ledgerKeys::Retry,
     ledgerKeys::ToMenu, 'A', "CA992M04.CCA"},
    {"REGMESE balance calculated, then saved", ledger::run, ledgerStyle,
     loadMarch + toMonthlyMenu + ledgerKeys::monthlyMenu::CalculateBalance + ledgerKeys::Enter + ledgerKeys::Yes +
         ledgerKeys::No + ledgerKeys::saveAs("4", "992"),
     ledgerKeys::Retry, ledgerKeys::ToMenu, 0, "CA992M04.CCA"},
    {"CONTIGEN generation", charteditor::run, editorStyle,
     editorKeys::mainMenu::Generation + editorKeys::limits("300", "3") + editorKeys::name("Stipendio") +
         editorKeys::name("Interessi") + editorKeys::name("Regali") + editorKeys::name("Casa") +
         editorKeys::name("Auto") + editorKeys::name("Alimentari e bevande varie") + editorKeys::No,
     editorKeys::Retry, editorKeys::ToMenu, 0, "GEN.ASC"},
    {"CONTIGEN update", charteditor::run, editorStyle,
     editorKeys::mainMenu::Update + editorKeys::limits("", "5") + editorKeys::Keep + editorKeys::name("Bonus") +
         editorKeys::Keep + editorKeys::Yes + editorKeys::name("Affitti") + editorKeys::name("") + editorKeys::No +
         editorKeys::Keep + editorKeys::name("STOP") + editorKeys::No,
     editorKeys::Retry, editorKeys::ToMenu, 0, "GEN-COP.ASC"},
    {"REGMESE month-end graph kept as a picture", ledger::run, ledgerStyle,
     annualMenu + ledgerKeys::annualMenu::MonthEndBalances + ledgerKeys::No + firstQuarter992 + ledgerKeys::No +
         "            ",
     ledgerKeys::Retry, ledgerKeys::ToMenu, 0, "GRAFICO.PNG"},
    {"BANCA save of a new account over the old file", bank::run, bankStyle,
     bankKeys::mainMenu::Movements + bankKeys::line("10") + bankKeys::AnyKey + bankKeys::opening("A", "1000") +
         bankKeys::EndOfEntry + bankKeys::interest("5") + bankKeys::AnyKey + bankKeys::mainMenu::Save +
         bankKeys::line("26") + bankKeys::line("1") + "A{ENTER}" + bankKeys::AnyKey,
     bankKeys::Repeat, bankKeys::Menu, 'A', suitefiles::BankFileName},
};

fs::path hostFolder(ScriptedRun& run, char drive) { return drive == 0 ? run.dir() : run.driveDir(drive); }

// What was in the target before the job: a month for the month files, the
// suite's chart for "GEN-COP.ASC" (the chart itself is in "GEN.ASC"), and
// the working folder's own bank file.
std::string oldBytesFor(const Job& job) {
    if (job.file == "CA992M04.CCA") return oldMonth;
    if (job.file == "GEN-COP.ASC") return suitefiles::chartFile();
    if (job.file == "GEN.ASC") return suitefiles::chartFile();
    if (job.file == "GRAFICO.PNG") return "an older picture";
    return suitefiles::bankFile();
}

void prepare(FedRun& fed, const Job& job) {
    suitefiles::writeWorkingFolder(fed.run.dir(), fed.run.driveDir('A'));
    const fs::path target = hostFolder(fed.run, job.drive) / job.file;
    suitefiles::writeHostFile(target, oldBytesFor(job));
    fed.watchedFile = target;
}

// Files in the folders that are no 8.3 names: what a writer left behind.
std::vector<std::string> leftBehind(ScriptedRun& run) {
    std::vector<std::string> names;
    for (const fs::path& folder : {run.dir(), run.driveDir('A'), run.driveDir('B')})
        for (const auto& entry : fs::directory_iterator(folder))
            if (!isValidShortName(entry.path().filename().string())) names.push_back(entry.path().string());
    return names;
}

struct Fault {
    const char* name;
    int number;
    // Injects the fault into the machine; returns how to clear it.
    std::function<std::function<void()>(Machine&, char drive, int nth)> inject;
};

const Fault diskFull{"disk full at write n", err::DiskFull, [](Machine& m, char, int nth) {
                         m.disk().failWrite(nth, err::DiskFull);
                         return std::function<void()>([] {});  // it fires once
                     }};
const Fault writeProtected{"write-protected drive", err::WriteProtected, [](Machine& m, char drive, int) {
                               m.disk().setWriteProtected(drive, true);
                               return std::function<void()>([&m, drive] { m.disk().setWriteProtected(drive, false); });
                           }};
const Fault notReady{"drive not ready", err::DriveNotReady, [](Machine& m, char drive, int) {
                         m.disk().setNotReady(drive, true);
                         return std::function<void()>([&m, drive] { m.disk().setNotReady(drive, false); });
                     }};

int faultsSurvived = 0;

// Runs `job` with `fault` (at write `nth` where that counts) and answers
// the error screen with `answer`. False when the fault never fired (no
// such write).
bool runWithFault(const Job& job, const Fault& fault, int nth, const std::string& answer, const std::string& clean) {
    FedRun fed(job.style, job.keys, answer);
    prepare(fed, job);
    fed.clearFault = fault.inject(fed.run.machine(), job.drive, nth);
    const RunResult result = fed.go(job.program);
    fed.run.machine().disk().failWrite(0, 0);
    if (fed.errorScreens == 0) return false;
    SCOPED_TRACE(std::string(job.title) + ", " + fault.name + " " + std::to_string(nth) + ", answer " + answer);
    const std::string target = suitefiles::readHostFile(fed.watchedFile);
    EXPECT_TRUE(result.end == RunEnd::InputExhausted || result.end == RunEnd::Returned)
        << "failure " << result.errorNumber;
    EXPECT_EQ(fed.errorScreens, 1) << fed.errorScreenTexts.back();
    EXPECT_NE(fed.errorScreenTexts.front().find(job.style.marker(fault.number)), std::string::npos)
        << fed.errorScreenTexts.front();
    // While the error screen shows, the old file is there whole.
    EXPECT_EQ(fed.watchedAtError, oldBytesFor(job));
    if (answer == job.retry)
        EXPECT_EQ(target, clean) << "the retry did not finish the job";
    else
        EXPECT_EQ(target, oldBytesFor(job)) << "the abandoned job spoilt the old file";
    EXPECT_EQ(leftBehind(fed.run), std::vector<std::string>{});
    if (!::testing::Test::HasFailure()) ++faultsSurvived;
    return true;
}

void PrintTo(const Job& job, std::ostream* os) { *os << job.title; }

class FileWrite : public ::testing::TestWithParam<Job> {};

TEST_P(FileWrite, EveryFaultShowsTheErrorScreenAndKeepsTheOldFile) {
    const Job& job = GetParam();
    // The file as a run without faults writes it.
    FedRun plain(job.style, job.keys, job.retry);
    prepare(plain, job);
    plain.go(job.program);
    ASSERT_EQ(plain.errorScreens, 0) << plain.errorScreenTexts.front();
    const std::string clean = suitefiles::readHostFile(plain.watchedFile);
    ASSERT_NE(clean, oldBytesFor(job)) << "the job wrote nothing:\n" << plain.run.screenText();
    EXPECT_EQ(suitefiles::fileProblem(job.file, clean, suitefiles::chartIn(plain.run.dir())), "");

    const int before = faultsSurvived;
    int writes = 0;
    while (runWithFault(job, diskFull, writes + 1, job.retry, clean)) ++writes;
    EXPECT_GT(writes, 0) << "no write failed";
    // Given up at the last write, the old file stays.
    if (writes > 0) runWithFault(job, diskFull, writes, job.abandon, clean);
    EXPECT_TRUE(runWithFault(job, writeProtected, 0, job.retry, clean)) << "write protection never showed";
    runWithFault(job, writeProtected, 0, job.abandon, clean);
    // A drive not ready from the start fails the first file the program
    // touches there (a chart it reads first, say), so only the retry
    // answer is sure to come back to the job.
    EXPECT_TRUE(runWithFault(job, notReady, 0, job.retry, clean)) << "the empty drive never showed";
    std::printf("[ faults ] %s: %d writes, %d faults survived\n", job.title, writes, faultsSurvived - before);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FileWrite, ::testing::ValuesIn(fileJobs), [](const auto& param) {
    std::string name;
    for (const char c : std::string(param.param.title)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// --- A really full file system ----------------------------------------------

// A small tmpfs mounted over a folder of the run, holding the files the
// folder had, then filled to the last page by a filler file; freeSpace()
// removes the filler. Needs root (or the right to mount); without it the
// mount is not made and the test says so.
class FullTmpfs {
public:
    explicit FullTmpfs(fs::path folder) : folder_(std::move(folder)) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_))
            files[entry.path().filename().string()] = suitefiles::readHostFile(entry.path());
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") != 0) {
            problem_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        for (const auto& [name, bytes] : files) suitefiles::writeHostFile(folder_ / name, bytes);
        const int fd = ::open((folder_ / Filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {}
        while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {}
        if (fd >= 0) ::close(fd);
    }
    ~FullTmpfs() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    const std::string& problem() const { return problem_; }
    void freeSpace() { fs::remove(folder_ / Filler); }

    static constexpr const char* Filler = "FILLER";

private:
    fs::path folder_;
    bool mounted_ = false;
    std::string problem_;
};

// Every writer on a file system that is really full: the error screen
// shows 61 with the old file whole; once space is freed, F1 writes the
// file exactly as a run on an empty disk does, and nothing else is left.
TEST_P(FileWrite, RetryOnARealFullFileSystemCompletesTheFile) {
    const Job& job = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    FedRun plain(job.style, job.keys, job.retry);
    prepare(plain, job);
    plain.go(job.program);
    const std::string clean = suitefiles::readHostFile(plain.watchedFile);

    FedRun fed(job.style, job.keys, job.retry);
    prepare(fed, job);
    FullTmpfs full(hostFolder(fed.run, job.drive));
    if (!full.problem().empty()) GTEST_SKIP() << full.problem();
    fed.clearFault = [&full] { full.freeSpace(); };
    const RunResult result = fed.go(job.program);
    EXPECT_TRUE(result.end == RunEnd::InputExhausted || result.end == RunEnd::Returned)
        << "failure " << result.errorNumber;
    ASSERT_EQ(fed.errorScreens, 1) << (fed.errorScreenTexts.empty() ? fed.run.screenText()
                                                                    : fed.errorScreenTexts.back());
    EXPECT_NE(fed.errorScreenTexts.front().find(job.style.marker(err::DiskFull)), std::string::npos)
        << fed.errorScreenTexts.front();
    EXPECT_EQ(fed.watchedAtError, oldBytesFor(job));
    EXPECT_EQ(suitefiles::readHostFile(fed.watchedFile), clean) << "the retry did not finish the job";
    EXPECT_EQ(leftBehind(fed.run), std::vector<std::string>{});
}

// --- The system calls of every save -----------------------------------------

// Every save, recorded at the system calls: its temporary file is written,
// synced and closed before the rename and the folder is synced after it.
// Then each of those calls fails in turn: a call before the rename shows
// the error screen with the old file whole and nothing left behind; the
// folder's sync after the rename leaves the new file, the save done.
TEST_P(FileWrite, EverySystemCallOfTheSaveInOrderAndEachFailing) {
    using Kind = test_support::RecordedDiskCalls::Kind;
    const Job& job = GetParam();
    test_support::RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    FedRun plain(job.style, job.keys, job.abandon);
    prepare(plain, job);
    recorded.clear();  // the files the test wrote itself
    plain.go(job.program);
    const std::string clean = suitefiles::readHostFile(plain.watchedFile);
    const std::vector<test_support::RecordedDiskCalls::Call> calls = recorded.calls();
    int renames = 0;
    EXPECT_EQ(test_support::saveOrderProblem(calls, &renames), "") << test_support::callList(calls);
    ASSERT_GT(renames, 0) << test_support::callList(calls);
    const auto intoTarget = std::find_if(calls.begin(), calls.end(), [&](const auto& c) {
        return c.kind == Kind::Rename && c.path == plain.watchedFile;
    });
    ASSERT_NE(intoTarget, calls.end()) << test_support::callList(calls);
    const std::size_t renameAt = static_cast<std::size_t>(intoTarget - calls.begin());

    for (std::size_t nth = 1; nth <= calls.size(); ++nth) {
        const Kind kind = calls[nth - 1].kind;
        SCOPED_TRACE(std::string(job.title) + ": " + test_support::kindName(kind) + " (call " + std::to_string(nth) +
                     ") fails");
        FedRun fed(job.style, job.keys, job.abandon);
        prepare(fed, job);
        recorded.clear();
        recorded.failCall(static_cast<int>(nth), EIO);
        const RunResult result = fed.go(job.program);
        recorded.failCall(0);
        EXPECT_TRUE(result.end == RunEnd::InputExhausted || result.end == RunEnd::Returned)
            << "failure " << result.errorNumber;
        const std::string target = suitefiles::readHostFile(fed.watchedFile);
        if (kind == Kind::Unlink) {
            // Only a temporary file that could not be removed is left.
            EXPECT_TRUE(target == clean || target == oldBytesFor(job));
            continue;
        }
        // The calls of the file put in place, and any open before it, fail
        // the save; a writer given up before (a name tried and dropped)
        // may fail to close without harm.
        const bool ofTheSave = calls[nth - 1].path == intoTarget->from || nth - 1 == renameAt;
        if (nth - 1 <= renameAt && (ofTheSave || kind == Kind::Open)) {
            ASSERT_EQ(fed.errorScreens, 1) << fed.run.screenText();
            EXPECT_NE(fed.errorScreenTexts.front().find(job.style.marker(err::DeviceIo)), std::string::npos)
                << fed.errorScreenTexts.front();
            EXPECT_EQ(target, oldBytesFor(job));
        } else {
            EXPECT_EQ(target, clean) << "a failure after the rename undid the save";
        }
        EXPECT_EQ(leftBehind(fed.run), std::vector<std::string>{});
    }
}

// --- Printed reports ------------------------------------------------------

struct PrintJob {
    const char* title;
    ProgramFn program;
    ErrorScreenStyle style;
    std::string keys;  // the whole report from the start of the program, with keys for its pauses
    std::string retry;
    std::string abandon;
};

const std::string pauses(12, ' ');

const PrintJob printJobs[] = {
    {"REGMESE month listing", ledger::run, ledgerStyle,
     loadMarch + ledgerKeys::entryMenu::MonthListing + ledgerKeys::Enter + ledgerKeys::Enter + "ss" + pauses,
     ledgerKeys::Retry, ledgerKeys::ToMenu},
    {"REGMESE balance report", ledger::run, ledgerStyle,
     loadMarch + toMonthlyMenu + ledgerKeys::monthlyMenu::BalanceReport + ledgerKeys::Yes + pauses, ledgerKeys::Retry,
     ledgerKeys::ToMenu},
    {"REGMESE month listing by account", ledger::run, ledgerStyle,
     loadMarch + toMonthlyMenu + ledgerKeys::monthlyMenu::ListingByAccount + ledgerKeys::Yes + ledgerKeys::line("1") +
         ledgerKeys::line("E") + pauses,
     ledgerKeys::Retry, ledgerKeys::ToMenu},
    {"REGMESE annual summary", ledger::run, ledgerStyle,
     annualMenu + ledgerKeys::annualMenu::AnnualSummary + ledgerKeys::Yes + firstQuarter992 + pauses, ledgerKeys::Retry,
     ledgerKeys::ToMenu},
    {"REGMESE year listing by account", ledger::run, ledgerStyle,
     annualMenu + ledgerKeys::annualMenu::YearListing + ledgerKeys::Yes + ledgerKeys::line("992") +
         ledgerKeys::line("1") + ledgerKeys::line("e") + pauses,
     ledgerKeys::Retry, ledgerKeys::ToMenu},
    {"REGMESE month-end balances", ledger::run, ledgerStyle,
     annualMenu + ledgerKeys::annualMenu::MonthEndBalances + ledgerKeys::Yes + firstQuarter992 + pauses,
     ledgerKeys::Retry, ledgerKeys::ToMenu},
    {"CONTIGEN chart listing", charteditor::run, editorStyle,
     editorKeys::mainMenu::View + editorKeys::Yes + editorKeys::viewFile::Chart + pauses, editorKeys::Retry,
     editorKeys::ToMenu},
    {"BANCA statement", bank::run, bankStyle,
     loadBankFile + bankKeys::mainMenu::Statement + bankKeys::line("") + "SSSk", bankKeys::Repeat, bankKeys::Menu},
};

int printFaultsSurvived = 0;

// The bank statement ends with the time the report took ("C r o n" and
// seconds), which no two runs share: the figure is blanked out.
// Each "C r o n", one or more blanks and a figure of digits and points
// becomes "C r o n ?".
std::string withoutElapsedTime(const std::string& text) {
    const std::string mark = "C r o n";
    auto isFigure = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        std::size_t blanks = at + mark.size();
        std::size_t figure = blanks;
        while (figure < text.size() && text[figure] == ' ') ++figure;
        std::size_t end = figure;
        while (end < text.size() && isFigure(text[end])) ++end;
        if (figure == blanks || end == figure) {
            out.append(text, from, blanks - from);
            from = blanks;
            continue;
        }
        out.append(text, from, at - from);
        out += "C r o n ?";
        from = end;
    }
    out.append(text, from);
    return out;
}

void PrintTo(const PrintJob& job, std::ostream* os) { *os << job.title; }

// Runs `job` with the printer failing at send `nth` with `number`. False
// when the report has no such send.
bool printWithFault(const PrintJob& job, int nth, int number, const std::string& answer, const std::string& clean) {
    FedRun fed(job.style, job.keys, answer);
    suitefiles::writeWorkingFolder(fed.run.dir(), fed.run.driveDir('A'));
    fed.run.machine().printer().failSend(nth, number);
    const RunResult result = fed.go(job.program);
    if (fed.errorScreens == 0) return false;
    SCOPED_TRACE(std::string(job.title) + ", failure " + std::to_string(number) + " at send " + std::to_string(nth) +
                 ", answer " + answer);
    EXPECT_TRUE(result.end == RunEnd::InputExhausted || result.end == RunEnd::Returned)
        << "failure " << result.errorNumber;
    EXPECT_EQ(fed.errorScreens, 1) << fed.errorScreenTexts.back();
    EXPECT_NE(fed.errorScreenTexts.front().find(job.style.marker(number)), std::string::npos)
        << fed.errorScreenTexts.front();
    const std::string printed = withoutElapsedTime(fed.run.printed());
    if (answer == job.retry)
        EXPECT_EQ(printed, clean) << "the retry did not print the report once, whole";
    else
        EXPECT_EQ(clean.substr(0, printed.size()), printed) << "the abandoned report printed what it should not";
    if (!::testing::Test::HasFailure()) ++printFaultsSurvived;
    return true;
}

class PrintedReport : public ::testing::TestWithParam<PrintJob> {};

TEST_P(PrintedReport, EveryPrinterFailureShowsTheErrorScreenAndTheRetryPrintsTheRest) {
    const PrintJob& job = GetParam();
    FedRun plain(job.style, job.keys, job.retry);
    suitefiles::writeWorkingFolder(plain.run.dir(), plain.run.driveDir('A'));
    plain.go(job.program);
    ASSERT_EQ(plain.errorScreens, 0) << plain.errorScreenTexts.front();
    const std::string clean = withoutElapsedTime(plain.run.printed());
    ASSERT_FALSE(clean.empty()) << "the report printed nothing:\n" << plain.run.screenText();

    const int before = printFaultsSurvived;
    int sends = 0;
    while (printWithFault(job, sends + 1, sends % 2 == 0 ? err::PrinterTimeout : err::PaperOut, job.retry, clean))
        ++sends;
    EXPECT_GT(sends, 0) << "no send failed";
    for (const int nth : {1, (sends + 1) / 2, sends})
        if (nth > 0) printWithFault(job, nth, err::PaperOut, job.abandon, clean);
    std::printf("[ faults ] %s: %d sends, %d faults survived\n", job.title, sends, printFaultsSurvived - before);
}

INSTANTIATE_TEST_SUITE_P(EveryReport, PrintedReport, ::testing::ValuesIn(printJobs), [](const auto& param) {
    std::string name;
    for (const char c : std::string(param.param.title)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// SINTESI's printer failing at any line: its error screen, where F3 ends
// the program (status 1) with nothing after that line printed and F1
// sends the line again, so that the whole report prints once.
TEST(PrintedReport, YearEndSummaryEndsWithTheFailureOfThePrinter) {
    const std::string keys = "992{ENTER} ";
    FedRun plain(ledgerStyle, keys, "");
    suitefiles::writeWorkingFolder(plain.run.dir());
    ASSERT_EQ(plain.go(summary::run).end, RunEnd::Returned);
    const std::string clean = plain.run.printed();
    ASSERT_FALSE(clean.empty());
    int sends = 0;
    for (int nth = 1;; ++nth) {
        FedRun fed(ledgerStyle, keys, "{F3}");
        suitefiles::writeWorkingFolder(fed.run.dir());
        const suitefiles::FolderSnapshot before = suitefiles::snapshot({fed.run.dir()});
        fed.run.machine().printer().failSend(nth, err::PaperOut);
        const RunResult result = fed.go(summary::run);
        if (result.end == RunEnd::Returned && result.exitCode == 0) break;
        ++sends;
        SCOPED_TRACE("send " + std::to_string(nth));
        EXPECT_EQ(result.end, RunEnd::Returned);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(clean.substr(0, fed.run.printed().size()), fed.run.printed());
        EXPECT_EQ(suitefiles::snapshot({fed.run.dir()}), before);

        FedRun retried(ledgerStyle, keys, "{F1}");
        suitefiles::writeWorkingFolder(retried.run.dir());
        retried.run.machine().printer().failSend(nth, err::PaperOut);
        EXPECT_EQ(retried.go(summary::run).end, RunEnd::Returned);
        EXPECT_EQ(retried.run.printed(), clean);
    }
    EXPECT_GT(sends, 0);
    std::printf("[ faults ] SINTESI year-end summary: %d sends, each on its error screen\n", sends);
}

// AVVIO's printer set-up: a printer that fails at any of the codes gives
// the notice and the launcher starts again; the same answers then send
// every code.
TEST(PrintedReport, PrinterSetUpStartsAgainAndSendsEverythingTheSecondTime) {
    const std::string setUp =
        launcherKeys::PastTitle + launcherKeys::mainMenu::PrinterSetUp + launcherKeys::printerSetUp("S", "10", "1");
    const ErrorScreenStyle notice{"La stampante non e' collegata"};
    FedRun plain(notice, setUp, "");
    plain.go(launcher::run);
    const std::string clean = plain.run.printed();
    ASSERT_FALSE(clean.empty());
    int sends = 0;
    for (int nth = 1;; ++nth) {
        // The answer to the notice: its key, then the set-up again.
        FedRun fed(notice, setUp, "q" + setUp);
        fed.run.machine().printer().failSend(nth, err::PrinterTimeout);
        const RunResult result = fed.go(launcher::run);
        if (fed.errorScreens == 0) break;
        ++sends;
        SCOPED_TRACE("send " + std::to_string(nth));
        EXPECT_EQ(result.end, RunEnd::InputExhausted);
        EXPECT_EQ(fed.errorScreens, 1);
        const std::string printed = fed.run.printed();
        ASSERT_GE(printed.size(), clean.size());
        const std::string first = printed.substr(0, printed.size() - clean.size());
        EXPECT_EQ(clean.substr(0, first.size()), first);
        EXPECT_EQ(printed.substr(first.size()), clean);
    }
    EXPECT_GT(sends, 0);
    std::printf("[ faults ] AVVIO printer set-up: %d sends, each survived\n", sends);
}

}  // namespace
}  // namespace gestiva::faults
