// SPDX-License-Identifier: GPL-3.0-or-later
// A printer state that cannot be read (a FIFO in its place) does not stop
// REGMESE's report: it prints, the program ends well, and the problem is
// told once on standard error at the end.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_process.h"
#include "tests/support/ledger_dialogue.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

TEST(PrinterStateTold, UnreadableStatePrintsTheReportAndIsToldOnce) {
    std::string pattern = (fs::temp_directory_path() / "gestiva-told-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, cwd = root / "cwd";
    fs::create_directories(cwd);
    fs::create_directories(root / "state" / "gestiva");
    ASSERT_EQ(::mkfifo((root / "state" / "gestiva" / "printer-state").c_str(), 0600), 0);
    std::ofstream(cwd / "GEN.ASC", std::ios::binary) << test_support::threeAccountChart(30);
    std::ofstream(cwd / "CA992M03.CCA", std::ios::binary) << test_support::march992File;
    // The month loaded, its balance report printed twice.
    const test_support::ProcessOutcome ledger = test_support::runProgram(
        REGMESE_PATH, cwd, "16\r3\r992\r024s024s", {"GESTIVA_PRINTER=text:" + (root / "stampa.txt").string()});
    EXPECT_EQ(ledger.exitCode, 0) << ledger.errors;
    std::ifstream printed(root / "stampa.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(printed), {}};
    EXPECT_NE(text.find("Stipendio"), std::string::npos) << text;
    EXPECT_NE(text.find('\f'), std::string::npos) << "the second report is missing";
    const std::string::size_type first = ledger.errors.find("printer-state");
    EXPECT_NE(first, std::string::npos) << ledger.errors;
    EXPECT_EQ(ledger.errors.find("printer-state", first + 1), std::string::npos) << "told twice:\n" << ledger.errors;
    fs::remove_all(root);
}

}  // namespace
}  // namespace gestiva
