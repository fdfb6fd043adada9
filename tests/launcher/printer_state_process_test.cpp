// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated printer across programs, as a user runs them: AVVIO's
// printer set-up in one process, a REGMESE report in another, printing to
// a PDF folder; and a printer command that never finishes, which must not
// freeze the ledger. The programs read their keys from a pipe.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ledger_dialogue.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/program_process.h"

namespace {

namespace fs = std::filesystem;
using namespace gestiva::test_support;

#if defined(AVVIO_PATH) && defined(REGMESE_PATH)

// The chart with the accented expense name "Caffè" and the March 992 file.
const std::string chart =
    " 30           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nCaff\x8A\r\nAuto\r\n";
const std::string& march = march992File;

// Keys as a terminal sends them.
const std::string F1 = "\x1BOP", F3 = "\x1BOR", F5 = "\x1B[15~";
// The ledger: load March 992, then the balance report, printed.
const std::string balanceKeys = "16\r3\r992\r024s";

struct Outcome {
    int exitCode = -1;
    std::string screen;
    double seconds = 0;
};

class PrintingAcrossPrograms : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-processes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "pdf");
        std::ofstream(root_ / "cwd" / "GEN.ASC", std::ios::binary) << chart;
        std::ofstream(root_ / "cwd" / "CA992M03.CCA", std::ios::binary) << march;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs `program` in the working folder with `keys` piped in, the
    // user's state folder under the test's own, and `env` added.
    Outcome run(const char* program, const std::string& keys, const std::vector<std::string>& env) {
        const auto started = std::chrono::steady_clock::now();
        const ProcessOutcome o = runProgram(program, root_ / "cwd", keys, env);
        return {o.exitCode, o.screen,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    }

    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(root_ / "pdf")) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string pdfTarget() const { return "GESTIVA_PRINTER=pdf:" + (root_ / "pdf").string(); }

    fs::path root_;
};

TEST_F(PrintingAcrossPrograms, LauncherSetUpShapesTheLedgersReport) {
    if (!havePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    // Before any set-up: pica, no margin.
    Outcome before = run(REGMESE_PATH, balanceKeys, {pdfTarget()});
    ASSERT_EQ(pdfs().size(), 1u) << before.screen;
    const fs::path plain = pdfs()[0];
    fs::rename(plain, root_ / "prima.pdf");

    // The set-up: letter quality, a margin of 10, elite pitch.
    Outcome setUp = run(AVVIO_PATH, "x" + F5 + "s10\r2", {pdfTarget()});
    EXPECT_EQ(setUp.exitCode, 0);
    EXPECT_TRUE(contains(setUp.screen, "PROGRAMMAZIONE EFFETTUATA")) << setUp.screen;
    EXPECT_TRUE(contains(setUp.screen, "i parametri restano memorizzati")) << setUp.screen;
    EXPECT_TRUE(pdfs().empty()) << "the set-up printed a page";

    // The ledger, another process, prints with that margin and pitch.
    Outcome after = run(REGMESE_PATH, balanceKeys, {pdfTarget()});
    ASSERT_EQ(pdfs().size(), 1u) << after.screen;
    const fs::path shaped = pdfs()[0];
    EXPECT_NEAR(firstWordLeft(shaped) - firstWordLeft(root_ / "prima.pdf"), 10 * PicaPitchPt, 0.5);
    // Elite: the lines read column for column at twelve characters an inch.
    const auto lines = unindented(linesOf(pdfText(shaped, fixedPitch(ElitePitchPt))));
    const std::string caffe = " 2  Caffè                L.         0.00   %   0.00";
    EXPECT_NE(std::find(lines.begin(), lines.end(), caffe), lines.end()) << pdfText(shaped, fixedPitch(ElitePitchPt));
    EXPECT_EQ(readingOf(pdfText(shaped)), readingOf(pdfText(root_ / "prima.pdf")));
}

TEST_F(PrintingAcrossPrograms, CommandThatNeverFinishesShowsTheTimeOutAndLetsTheUserGo) {
    // The report's end waits for the command for the time-out, then shows
    // the error screen; F1 tries the job again, which times out again.
    const std::vector<std::string> env = {"GESTIVA_PRINTER=|sleep 1000", "GESTIVA_PRINTER_TIMEOUT=0.4"};
    Outcome once = run(REGMESE_PATH, balanceKeys, env);
    EXPECT_GE(once.seconds, 0.4);
    EXPECT_LT(once.seconds, 10.0);
    EXPECT_TRUE(contains(once.screen, "Errore n. 24")) << once.screen;
    Outcome retried = run(REGMESE_PATH, balanceKeys + F1, env);
    EXPECT_GE(retried.seconds, 0.8);
    EXPECT_LT(retried.seconds, 10.0);
    EXPECT_TRUE(contains(retried.screen, "Errore n. 24")) << retried.screen;
    // F2 gives the report up and the ledger goes on: back at the title screen.
    Outcome menu = run(REGMESE_PATH, balanceKeys + F1 + "\x1BOQ", env);
    EXPECT_LT(menu.seconds, 10.0);
    EXPECT_TRUE(contains(menu.screen, "SCEGLI>")) << menu.screen;
    EXPECT_FALSE(contains(menu.screen, "Errore n. 24")) << menu.screen;
}

#else

TEST(PrintingAcrossPrograms, NeedsTheProgramsBuilt) { GTEST_SKIP() << "AVVIO and REGMESE are not built"; }

#endif

}  // namespace
