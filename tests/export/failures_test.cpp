// SPDX-License-Identifier: GPL-3.0-or-later
// What stops an export, and what it leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "export/month_range.h"
#include "export_fixture.h"
#include "tests/support/recorded_disk_calls.h"

namespace gestiva::exporter::test {
namespace {

// Runs the export in process against small folders and checks that a failed run reports its reason
// and leaves the destination as it was. The tests that run an export build their own Folder, write
// a chart and usually month files into it, call runWith, then look at the status, the error text
// and the files on disk. The option tests need no folder: they call parseOptions, or fill Options
// by hand and ask monthsOf for the range. The month files have two account rows because this chart
// declares two accounts.
const std::string Chart = chartBytes(5, 2, {"Stipendio"}, {"Affitto"});

// January is whole and only February is damaged, so a run that kept the good month and dropped the
// bad one would fail here.
TEST(ExportFailures, DamagedMonthStopsWithItsNumberAndLeavesNoFile) {
    struct Case {
        const char* what;
        std::string february;
        const char* reason;
    };
    const std::string good = monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}});
    // The damaged files are cut from the good bytes. The first keeps one line with its CR LF. The
    // last keeps the nine letters of the note and the CR, 10 characters, so the LF and everything
    // after it are gone.
    const std::vector<Case> cases = {
        {"ends among the account rows", good.substr(0, good.find("\r\n") + 2), "sciupato"},
        {"empty", "", "sciupato"},
        {"ends inside an operation", good.substr(0, good.find("Stipendio\r") + 10), "errore 62"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"csv", "journal"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            Folder f;
            f.write("GEN.ASC", Chart);
            f.write("CA992M01.CCA", good);
            f.write("CA992M02.CCA", c.february);
            f.write("old.csv", "earlier export\n");
            // The destination sits beside the inputs, so a temporary file left next to it shows up
            // in the count below.
            const std::string out = (f.path() / "old.csv").string();
            const ExportRun r = runWith({command, "--anno", "992", "--cartella", f.path().string(), "--file", out});
            EXPECT_EQ(r.status, ExitFailed);
            EXPECT_NE(r.err.find("CA992M02.CCA"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_EQ(f.read("old.csv"), "earlier export\n");
            // The four files are the chart, the two months and the earlier export.
            int files = 0;
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(f.path())) ++files;
            EXPECT_EQ(files, 4) << "a temporary file was left";
            // Written to standard output, nothing of it comes out.
            EXPECT_EQ(runWith({command, "--anno", "992", "--cartella", f.path().string()}).out, "");
        }
    }
}

// The export's file at the system calls: synced before the rename, its
// folder after; each call failing in turn keeps the earlier export whole.
TEST(ExportFailures, FileIsSyncedBeforeItsRenameAndEachFailingCallKeepsTheOldOne) {
    using test_support::RecordedDiskCalls;
    // Declared before `use`, so it is destroyed after it.
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    // The clean run and the failing runs share this setup, so a call number taken from the clean
    // run points at the same call in the others.
    const auto exportInto = [](Folder& f) {
        f.write("GEN.ASC", Chart);
        f.write("CA992M01.CCA", monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}}));
        f.write("esportazione del mese.csv", "earlier export\n");
        return runWith({"csv", "--anno", "992", "--cartella", f.path().string(), "--file",
                        (f.path() / "esportazione del mese.csv").string()});
    };
    Folder clean;
    ASSERT_EQ(exportInto(clean).status, ExitDone);
    // Kept as a separate copy, because the loop clears the recorder and records further runs while
    // it still needs this list.
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    EXPECT_EQ(test_support::cleanSavesProblem(calls, 1), "");
    for (const int nth : test_support::stoppingCalls(calls)) {
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        Folder f;
        recorded.clear();
        // Armed after the clear, so that nth counts from the first call of this run.
        recorded.failCall(nth);
        const ExportRun r = exportInto(f);
        // Disarmed before the folder is inspected and before the next round sets up its files.
        recorded.failCall(0);
        EXPECT_EQ(r.status, ExitFailed);
        EXPECT_EQ(f.read("esportazione del mese.csv"), "earlier export\n");
        int files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(f.path())) ++files;
        EXPECT_EQ(files, 3) << "a temporary file was left";
    }
}

// A replaced export keeps its permission bits: a private one stays
// private. A new one gets 0666 less the umask.
TEST(ExportFailures, ReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    // A fixed mask makes the expected mode independent of the caller's environment: 0666 less 022
    // is 0644. The returned old mask is put back at the end.
    const mode_t umask = ::umask(022);
    Folder f;
    f.write("GEN.ASC", Chart);
    f.write("CA992M01.CCA", monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}}));
    const std::string out = (f.path() / "conti di famiglia.csv").string();
    const std::vector<std::string> args = {"csv", "--anno", "992", "--cartella", f.path().string(), "--file", out};
    ASSERT_EQ(runWith(args).status, ExitDone);
    struct stat info {};
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    // 07777 drops the file type bits from st_mode and keeps the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ::chmod(out.c_str(), 0600);
    ASSERT_EQ(runWith(args).status, ExitDone);
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    // With the same mask still set, a replacement that took the mode of a new file would show 0644
    // here.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ::umask(umask);
}

TEST(ExportFailures, FileIsReplacedWhenComplete) {
    Folder f;
    f.write("GEN.ASC", Chart);
    f.write("CA992M01.CCA", monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}}));
    f.write("out.csv", "earlier export\n");
    const ExportRun r =
        runWith({"csv", "--anno", "992", "--cartella", f.path().string(), "--file", (f.path() / "out.csv").string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    // With --file the CSV goes to the file alone, so standard output stays empty.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(f.read("out.csv").substr(0, 10), "Data;File;");
}

// An existing folder without a chart must give error 53. For a folder that does not exist, only
// the chart's name is required in the message.
TEST(ExportFailures, MissingChartAndMissingFolder) {
    Folder f;
    ExportRun r = runWith({"csv", "--anno", "992", "--cartella", f.path().string()});
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_NE(r.err.find("GEN.ASC: errore 53"), std::string::npos) << r.err;
    r = runWith({"csv", "--anno", "992", "--cartella", (f.path() / "nessuna").string()});
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_NE(r.err.find("GEN.ASC"), std::string::npos) << r.err;
}

TEST(ExportOptions, CommandLinesThatAreRefused) {
    // A range bound is a year followed by a two-digit month: 99213 is month 13 of 992, and 99205
    // to 99203 runs backwards.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"pdf"},
        {"csv"},                    // no range
        {"csv", "--anno", "92"},    // two digits
        {"csv", "--anno", "1899"},  // a whole year the three digits do not reach
        {"csv", "--anno", "abcd"},
        {"csv", "--da", "189912", "--a", "99201"},
        {"csv", "--anno", "992", "--da", "99201", "--a", "99202"},
        {"csv", "--da", "99213", "--a", "99214"},  // month 13
        {"csv", "--da", "99205", "--a", "99203"},  // ends before it starts
        {"csv", "--anno", "992", "--separatore", "|"},
        {"csv", "--anno", "992", "--separatore", ",", "--decimali", ","},
        {"csv", "--anno", "992", "--cartella"},           // no value
        {"journal", "--anno", "992", "--decimali", ","},  // the journal's decimals are fixed
        {"csv", "--anno", "992", "extra"},
        {"banca"},  // no file
        {"banca", "A.ASC", "B.ASC"},
    };
    for (const auto& args : refused) {
        // The joined arguments tell which command line was accepted by mistake.
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_THROW(parseOptions(args), UsageError) << line;
    }
    EXPECT_EQ(parseOptions({"--help"}).command, Command::Help);
    // Help is accepted without a range, although csv alone is refused above.
    EXPECT_EQ(parseOptions({"csv", "--help"}).command, Command::Help);
    EXPECT_EQ(parseOptions({"--version"}).command, Command::Version);
}

TEST(ExportOptions, YearsTypedWhole) {
    // A year typed with four digits loses its first one in the file name: 2026 gives CA026 and
    // 1992 gives CA992. The last case mixes both forms in one range.
    const struct {
        const char *year, *from, *to;  // the options given (nullptr: not given)
        const char *first, *last;      // the first and last month files
    } cases[] = {
        {"2026", nullptr, nullptr, "CA026M01.CCA", "CA026M12.CCA"},
        {"1992", nullptr, nullptr, "CA992M01.CCA", "CA992M12.CCA"},
        {nullptr, "199911", "200002", "CA999M11.CCA", "CA000M02.CCA"},
        {nullptr, "99911", "200002", "CA999M11.CCA", "CA000M02.CCA"},
    };
    for (const auto& c : cases) {
        Options o;
        if (c.year) o.year = c.year;
        if (c.from) o.from = c.from;
        if (c.to) o.to = c.to;
        const std::vector<MonthOfYear> months = monthsOf(o);
        // Stops here on an empty range, since front() and back() need at least one element.
        ASSERT_FALSE(months.empty());
        EXPECT_EQ(fileNameOf(months.front()), c.first);
        EXPECT_EQ(fileNameOf(months.back()), c.last);
    }
    EXPECT_EQ(parseOptions({"csv", "--anno", "2026"}).command, Command::Csv);
}

// The bounds cannot be compared as plain numbers: 00002 is below 99911 yet comes later. The range
// is November and December 1999, then January and February 2000.
TEST(ExportOptions, RangesAcrossTheCentury) {
    Options o;
    o.from = "99911";
    o.to = "00002";
    const std::vector<MonthOfYear> months = monthsOf(o);
    ASSERT_EQ(months.size(), 4u);
    EXPECT_EQ(fileNameOf(months[0]), "CA999M11.CCA");
    EXPECT_EQ(months[0].fullYear, 1999);
    EXPECT_EQ(fileNameOf(months[2]), "CA000M01.CCA");
    EXPECT_EQ(months[3].fullYear, 2000);
    // The two sides of the turning point: 900 to 999 belong to the 1900s, 000 to 899 run from 2000
    // to 2899.
    EXPECT_EQ(calendarYear("899"), 2899);
    EXPECT_EQ(calendarYear("900"), 1900);
}

}  // namespace
}  // namespace gestiva::exporter::test
