// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs printing at once to the same target, sharing the printer's
// settings: 40 jobs each, every one of the 80 whole, none lost, none
// failing.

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

// Prints `JobsEach` jobs of `LinesPerJob` lines named "P-N k" from a
// process of its own; its exit status counts the jobs that failed.
pid_t startPrinting(const std::string& target, const PrinterOptions& options, char program) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int failed = 0;
    Printer printer(makePrinterSink(target, options));
    for (int job = 1; job <= JobsEach; ++job) {
        try {
            for (int line = 1; line <= LinesPerJob; ++line) {
                printer.sendLine(std::string(1, program) + "-" + std::to_string(job) + " " + std::to_string(line));
                ::usleep(500);  // a report takes time between its lines: the other program's job comes meanwhile
            }
            printer.endJob();
        } catch (const RunError&) {
            ++failed;
            printer.closeJob();
        }
    }
    ::_exit(failed);
}

// The jobs found in `text` (lines "P-N k", jobs apart by `separator` when
// there is one): each must hold its lines 1..LinesPerJob in order, alone.
std::string jobProblems(const std::string& text, std::set<std::string>& jobs) {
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
        const int number = std::stoi(line.substr(line.find(' ') + 1));
        if (number == 1 && expected == 1) {
            current = job;
        } else if (job != current || number != expected) {
            return "line \"" + line + "\" inside job " + current;
        }
        expected = number == LinesPerJob ? 1 : number + 1;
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

    // Both programs print all their jobs to `target`; true when every job
    // of both succeeded.
    void printFromTwoPrograms(const std::string& target) {
        const pid_t a = startPrinting(target, options_, 'A');
        const pid_t b = startPrinting(target, options_, 'B');
        for (const pid_t pid : {a, b}) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status)) << "a printing program was ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0) << "jobs failed";
        }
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

}  // namespace
}  // namespace gestiva
