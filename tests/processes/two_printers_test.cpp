// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs printing at once, 40 jobs each, every one of the 80 whole,
// none lost, none failing: to the same target sharing the printer's
// settings, to the same target with settings apart, and sharing the
// settings with targets apart (each job starting from what the last one
// left).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/run_error.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

constexpr int JobsEach = 40;
constexpr int LinesPerJob = 5;

std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What each job of a printing program is: its lines and how long each
// is, and whether it ends by setting the printer's left margin to its own
// number (ESC l n), which the next job the settings go to starts from.
struct JobShape {
    int lines = LinesPerJob;
    std::size_t padding = 0;  // characters after "P-N k ", up to a full line
    bool setsMargin = false;
    // A report takes time between its lines: the other program's job comes
    // meanwhile. Without it, jobs end (and go to the target) as often as
    // they can.
    useconds_t pause = 500;
};

// Prints `JobsEach` jobs of lines named "P-N k" from a process of its own;
// its exit status counts the jobs that failed.
pid_t startPrinting(const std::string& target, const PrinterOptions& options, char program,
                    const JobShape& shape = {}) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int failed = 0;
    Printer printer(makePrinterSink(target, options));
    for (int job = 1; job <= JobsEach; ++job) {
        try {
            for (int line = 1; line <= shape.lines; ++line) {
                std::string text = std::string(1, program) + "-" + std::to_string(job) + " " + std::to_string(line);
                if (shape.padding > 0) text += " " + std::string(shape.padding, 'x');
                printer.sendLine(text);
                if (shape.pause > 0) ::usleep(shape.pause);
            }
            if (shape.setsMargin) printer.send(std::string("\x1bl") + static_cast<char>(job));
            printer.endJob();
        } catch (const RunError&) {
            ++failed;
            printer.closeJob();
        }
    }
    ::_exit(failed);
}

// The jobs found in `text` (lines "P-N k", jobs apart by `separator` when
// there is one): each must hold its lines 1..linesPerJob in order, alone.
std::string jobProblems(const std::string& text, std::set<std::string>& jobs, int linesPerJob = LinesPerJob) {
    std::istringstream lines(text);
    std::string line, current;
    int expected = 1;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.front() == '\f')) {
            if (line.back() == '\r') line.pop_back();
            if (!line.empty() && line.front() == '\f') line.erase(0, 1);
        }
        if (line.empty()) continue;
        const std::string job = line.substr(0, line.find(' '));
        const int number = std::atoi(line.substr(line.find(' ') + 1).c_str());
        if (number == 1 && expected == 1) {
            current = job;
        } else if (job != current || number != expected) {
            return "line \"" + line + "\" inside job " + current;
        }
        expected = number == linesPerJob ? 1 : number + 1;
        if (expected == 1 && !jobs.insert(current).second) return "job " + current + " twice";
    }
    return expected == 1 ? "" : "job " + current + " cut";
}

class TwoPrinters : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-two-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        options_.stateFile = root_ / "state" / "printer-state";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Both programs print all their jobs, A to `target` with `options`, B
    // to `targetB` with `optionsB`; every job of both must succeed.
    void printFromTwoPrograms(const std::string& target, const PrinterOptions& options, const JobShape& shapeA,
                              const std::string& targetB, const PrinterOptions& optionsB) {
        const pid_t a = startPrinting(target, options, 'A', shapeA);
        const pid_t b = startPrinting(targetB, optionsB, 'B', {shapeA.lines, shapeA.padding, false, shapeA.pause});
        for (const pid_t pid : {a, b}) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status)) << "a printing program was ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0) << "jobs failed";
        }
    }

    // Both to the same target with the same settings.
    void printFromTwoPrograms(const std::string& target) {
        printFromTwoPrograms(target, options_, {}, target, options_);
    }

    fs::path root_;
    PrinterOptions options_;
};

TEST_F(TwoPrinters, RawFileAndTextFileGetEveryJobWholeOneAfterTheOther) {
    for (const std::string form : {"", "text:"}) {
        SCOPED_TRACE(form.empty() ? "raw printer file" : "text: file");
        const fs::path file = root_ / (form.empty() ? "LPT1.PRN" : "stampa.txt");
        printFromTwoPrograms(form + file.string());
        std::set<std::string> jobs;
        EXPECT_EQ(jobProblems(get(file), jobs), "");
        EXPECT_EQ(jobs.size(), 2u * JobsEach);
    }
}

TEST_F(TwoPrinters, PdfFolderGetsAFileForEveryJob) {
    const fs::path folder = root_ / "pdf";
    fs::create_directories(folder);
    printFromTwoPrograms("pdf:" + folder.string());
    int pdfs = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_EQ(e.path().extension(), ".pdf") << e.path();
        ++pdfs;
    }
    EXPECT_EQ(pdfs, 2 * JobsEach);
}

// Two programs whose settings lie in folders of their own print to one text
// file: the jobs are long (pages of full lines, written to the file in
// more than one piece) and follow each other without a pause, and the file
// must still take each whole, one after the other. Two jobs ending at the
// same moment are what this is about, and how often they do is up to the
// machine: the programs print again, a fresh file each round.
TEST_F(TwoPrinters, OneTargetWithSettingsApartGetsEveryJobWhole) {
    constexpr int Rounds = 20;
    const fs::path file = root_ / "stampa.txt";
    PrinterOptions optionsB;
    optionsB.stateFile = root_ / "state-b" / "printer-state";
    const JobShape pages{600, 60, false, 0};
    for (int round = 1; round <= Rounds; ++round) {
        fs::remove(file);
        printFromTwoPrograms("text:" + file.string(), options_, pages, "text:" + file.string(), optionsB);
        std::set<std::string> jobs;
        const std::string problems = jobProblems(get(file), jobs, pages.lines);
        EXPECT_EQ(problems, "") << "round " << round;
        EXPECT_EQ(jobs.size(), 2u * JobsEach) << "round " << round;
        if (!problems.empty() || HasFailure()) break;
    }
}

// Two programs sharing the printer's settings print to files of their own.
// A's job n ends by setting the left margin to n; B's jobs leave the
// settings as they found them. Each job starts from what the last one
// left, so A's job n prints its lines n - 1 columns in: a job that started
// from settings another job was still using, and saved them after it,
// would undo A's margin.
TEST_F(TwoPrinters, SharedSettingsWithTargetsApartGoFromJobToJob) {
    const fs::path fileA = root_ / "a.txt";
    const fs::path fileB = root_ / "b.txt";
    printFromTwoPrograms("text:" + fileA.string(), options_, {LinesPerJob, 0, true, 500}, "text:" + fileB.string(),
                         options_);
    std::istringstream lines(get(fileA));
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '\f') line.erase(0, 1);
        const std::size_t name = line.find("A-");
        if (name == std::string::npos) continue;
        const int job = std::atoi(line.c_str() + name + 2);
        EXPECT_EQ(static_cast<int>(name), job - 1) << "job A-" << job << " began from another margin";
        ++checked;
    }
    EXPECT_EQ(checked, JobsEach * LinesPerJob);
}

}  // namespace
}  // namespace gestiva
