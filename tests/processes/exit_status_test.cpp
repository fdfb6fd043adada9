// SPDX-License-Identifier: GPL-3.0-or-later
// The exit status tells a script or the launcher how a program ended: 0
// for a normal end, 1 for an end from an error screen (F3, STOP, RESET).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/program_process.h"
#include "tests/support/suite_files.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

// Runs the suite's programs as processes of their own in a scratch folder, with all their keys
// given beforehand, and checks the exit code and what was told on standard error. The first test
// varies the keys and the chart, the other two the printer's environment variables. Each test
// builds its folder under a root named with its own tag and the process number, so neither the
// tests nor two runs at once share files.
TEST(ExitStatus, ErrorScreenEndsAreStatusOne) {
    struct Case {
        const char* title;
        const char* program;
        bool chart;  // GEN.ASC in the folder
        std::string keys;
        int status;
    } cases[] = {
        {"REGMESE, the title screen's 0", REGMESE_PATH, true, "0", 0},
        {"REGMESE, no chart, F3 at error 53", REGMESE_PATH, false, "\xEF", 1},
        {"REGMESE, no chart, another key ends as F3", REGMESE_PATH, false, "x", 1},
        {"CONTIGEN, 4 at the menu", CONTIGEN_PATH, true, "4", 0},
        {"CONTIGEN, the update without a chart, F3", CONTIGEN_PATH, false, "2#", 1},
        {"BANCA, 9 at the menu", BANCA_PATH, false, "9", 0},
        // "1 - CARICA" of a file that is not there: error 53.
        {"BANCA, STOP at error 53", BANCA_PATH, false,
         "1"
         "26\r1\r\r"
         "STOP\r",
         1},
        {"BANCA, RESET at error 53", BANCA_PATH, false,
         "1"
         "26\r1\r\r"
         "RESET\r",
         1},
        {"BANCA, MENU' at error 53, then 9", BANCA_PATH, false,
         "1"
         "26\r1\r\r"
         "MENU'\r9",
         0},
    };
    const fs::path root = fs::temp_directory_path() / ("gestiva-exit-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path folder = root / "work";
        // Emptied for each case: the GEN.ASC written for the first row would otherwise still be
        // there for the second, which needs it missing.
        fs::remove_all(root);
        fs::create_directories(folder);
        if (c.chart) suitefiles::writeHostFile(folder / "GEN.ASC", suitefiles::chartFile());
        const test_support::ProcessOutcome o = test_support::runProgram(c.program, folder, c.keys);
        EXPECT_EQ(o.exitCode, c.status) << o.screen << o.errors;
    }
    fs::remove_all(root);
}

TEST(ExitStatus, PrinterWaitThatIsNotSecondsStopsAtStart) {
    // As a wrong settings line: status 2, the value told on standard error.
    const fs::path root = fs::temp_directory_path() / ("gestiva-wait-" + std::to_string(::getpid()));
    // Not a number, zero, a negative one, and a number with something after it: "5x" must not pass
    // as 5.
    for (const std::string value : {"abc", "0", "-1", "5x"}) {
        SCOPED_TRACE(value);
        const fs::path folder = root / "work";
        fs::remove_all(root);
        fs::create_directories(folder);
        // The chart is missing and the key is "9", so status 2 can only come from the setting:
        // BANCA leaves its menu with 0, and REGMESE's error screen for a missing chart ends with
        // 1.
        for (const char* program : {REGMESE_PATH, BANCA_PATH}) {
            const test_support::ProcessOutcome o =
                test_support::runProgram(program, folder, "9", {"GESTIVA_PRINTER_TIMEOUT=" + value});
            EXPECT_EQ(o.exitCode, 2) << o.errors;
            EXPECT_NE(o.errors.find("GESTIVA_PRINTER_TIMEOUT = \"" + value + "\""), std::string::npos) << o.errors;
        }
    }
    // A number of seconds is taken.
    const fs::path folder = root / "work";
    fs::remove_all(root);
    fs::create_directories(folder);
    // The same key and folder as above, so only the value differs; it also shows that a fraction
    // is accepted.
    const test_support::ProcessOutcome o =
        test_support::runProgram(BANCA_PATH, folder, "9", {"GESTIVA_PRINTER_TIMEOUT=2.5"});
    EXPECT_EQ(o.exitCode, 0) << o.errors;
    fs::remove_all(root);
}

TEST(ExitStatus, MissingPrinterFolderIsSaidOnceAndTheProgramRuns) {
    const fs::path root = fs::temp_directory_path() / ("gestiva-nofolder-" + std::to_string(::getpid()));
    const fs::path folder = root / "work";
    fs::remove_all(root);
    fs::create_directories(folder);
    for (const std::string& target :
         {"pdf:" + (root / "stampe").string(), "text:" + (root / "manca" / "s.txt").string()}) {
        SCOPED_TRACE(target);
        const test_support::ProcessOutcome o =
            test_support::runProgram(BANCA_PATH, folder, "9", {"GESTIVA_PRINTER=" + target});
        EXPECT_EQ(o.exitCode, 0) << o.errors;
        // A "pdf:" target names the folder itself, a "text:" target a file, so for "manca/s.txt"
        // the folder reported is its parent, "manca".
        const std::string missing = target.starts_with("pdf:") ? (root / "stampe").string() : (root / "manca").string();
        const std::string said = "la cartella delle stampe " + missing + " non c'e'";
        EXPECT_NE(o.errors.find(said), std::string::npos) << o.errors;
        // The first and the last place of the message are the same only when it appears once. Two
        // absent results would be equal too, which is why the check above must come first.
        EXPECT_EQ(o.errors.find(said), o.errors.rfind(said)) << o.errors;
    }
    // The folder there: nothing said.
    fs::create_directories(root / "stampe");
    const test_support::ProcessOutcome o =
        test_support::runProgram(BANCA_PATH, folder, "9", {"GESTIVA_PRINTER=pdf:" + (root / "stampe").string()});
    // Compared whole, so any other message on standard error fails here as well.
    EXPECT_EQ(o.errors, "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace gestiva
