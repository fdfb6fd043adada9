// SPDX-License-Identifier: GPL-3.0-or-later
// A printer state file that is not what it seems: a FIFO, a folder, a link
// to /dev/zero, a file too large to be a state, a link planted where a
// temporary file would go. Each job prints at once with the state of a
// printer just switched on, the problem is noted to be told once, and
// nothing outside the state folder is touched.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_beside.h"
#include "platform/printer.h"
#include "platform/printer_state.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct StateFile {
    const char* what;
    std::function<void(const fs::path& state, const fs::path& outside)> plant;
    bool noted;  // the problem is noted (a planted link where a temporary would go is only passed by)
};

const std::string elite = "elite 1\n";

const StateFile hostileStates[] = {
    {"a FIFO", [](const fs::path& state, const fs::path&) { ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0); }, true},
    {"a folder", [](const fs::path& state, const fs::path&) { fs::create_directories(state / "inside"); }, true},
    {"a link to /dev/zero", [](const fs::path& state, const fs::path&) { fs::create_symlink("/dev/zero", state); },
     true},
    {"a file of 1 MB",
     [](const fs::path& state, const fs::path&) {
         std::ofstream out(state, std::ios::binary);
         for (std::size_t n = 0; n < std::size_t{1024} * 1024 / elite.size(); ++n) out << elite;
     },
     true},
    {"links where a temporary file would go",
     [](const fs::path& state, const fs::path& outside) {
         // The old fixed name, and the names this process would take next.
         fs::create_symlink(outside, state.string() + ".new");
         for (int n = 1; n <= 40; ++n)
             fs::create_symlink(outside, state.parent_path() / temporaryName("printer-state", ::getpid(), n));
     },
     false},
};

TEST(HostilePrinterState, EachPrintsAtOnceWithTheDefaultStateAndTouchesNothingOutside) {
    for (const StateFile& c : hostileStates) {
        SCOPED_TRACE(c.what);
        std::string pattern = (fs::temp_directory_path() / "gestiva-state-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path root = pattern, folder = root / "state", outside = root / "outside";
        fs::create_directories(folder);
        std::ofstream(outside) << "not the printer's";
        PrinterOptions options;
        options.stateFile = folder / "printer-state";
        c.plant(options.stateFile, outside);
        (void)takePrinterStateProblems();

        const auto started = std::chrono::steady_clock::now();
        Printer printer(makePrinterSink("text:" + (root / "out.txt").string(), options));
        printer.sendLine("una riga");
        EXPECT_NO_THROW(printer.endJob());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        EXPECT_LT(seconds, 1.0);
        EXPECT_EQ(get(root / "out.txt"), "una riga\n");
        EXPECT_EQ(get(outside), "not the printer's");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"out.txt", "outside", "state"}));
        const std::string problems = takePrinterStateProblems();
        EXPECT_EQ(!problems.empty(), c.noted) << problems;
        EXPECT_EQ(takePrinterStateProblems(), "") << "a problem told twice";
        fs::remove_all(root);
    }
}

TEST(HostilePrinterState, AStateTooLargeIsNotReadButAGoodOneIs) {
    std::string pattern = (fs::temp_directory_path() / "gestiva-state-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "printer-state";
    std::ofstream(file) << elite;
    std::string problem;
    EXPECT_TRUE(loadPrinterState(file, &problem).elite);
    EXPECT_EQ(problem, "");
    {
        std::ofstream out(file, std::ios::binary);
        out << elite << std::string(std::size_t{64} * 1024, '#');
    }
    EXPECT_EQ(loadPrinterState(file, &problem), PrinterState{});
    EXPECT_NE(problem, "");
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace gestiva
