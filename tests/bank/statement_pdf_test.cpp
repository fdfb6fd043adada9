// SPDX-License-Identifier: GPL-3.0-or-later
// The bank statement printed by the emulated printer: the wide statement
// (totals column beside, ESC M) reads on a PDF page as on the paper of the
// hand-written fixture, each line of up to 95 characters on one line, and
// the printer keeps the elite pitch afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank_run.h"
#include "platform/printer.h"
#include "platform/printer_state.h"
#include "tests/support/pdf_tools.h"

namespace gestiva::bank {
namespace {

namespace fs = std::filesystem;
using namespace test_support;
using testing::fixture;
namespace key = testing::key;
using testing::workedExampleEntry;

TEST(StatementPdf, WideStatementReadsAsOnPaper) {
    if (!havePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    ScriptedRun run([](const fs::path& root) {
        PrinterOptions options;
        options.stateFile = root / "printer-state";
        return makePrinterSink("pdf:" + (root / "estratto.pdf").string(), options);
    });
    run.keys(workedExampleEntry() + key::statement() + "SSAk");
    run.run(bank::run);
    const fs::path pdf = run.root() / "estratto.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);

    // The fixture's lines, the elapsed time (which counts real time) left out.
    std::vector<std::string> expected;
    for (const std::string& line : readingOf(fixture("statement_beside.prn")))
        if (line.find("C r o n") == std::string::npos) expected.push_back(line);
    for (std::string& line : expected) {
        const std::size_t esc = line.find('\x1B');
        if (esc != std::string::npos) line.erase(esc, 2);  // ESC M prints nothing
    }
    std::vector<std::string> read;
    for (const std::string& line : readingOf(pdfText(pdf)))
        if (line.find("C r o n") == std::string::npos) read.push_back(line);
    EXPECT_EQ(read, expected);

    // The rows after ESC M are in elite columns: the balance at column 80.
    const auto elite = linesOf(pdfText(pdf, fixedPitch(ElitePitchPt)));
    bool found = false;
    for (const std::string& line : elite) {
        const std::size_t at = line.find("1/1   Ns.resid.");
        if (at == std::string::npos) continue;
        found = true;
        EXPECT_EQ(line.substr(at),
                  "1/1   Ns.resid. CRED/DEB  A      1,000.00  1/ 1 365                  365000.00 A"
                  "      1,000.00");
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(loadPrinterState(run.root() / "printer-state").elite);
}

}  // namespace
}  // namespace gestiva::bank
