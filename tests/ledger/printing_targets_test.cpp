// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's reports printed by the emulated printer: the balance to a
// PDF file and to text, a listing longer than a sheet, and a print
// service that fails once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ledger/program.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/scripted.h"
#include "ledger_fixture.h"
#include "platform/failure_text.h"
#include "tests/support/pdf_tools.h"

namespace gestiva::ledger {
namespace {

namespace fs = std::filesystem;
using namespace test_support;
using testing::contains;
using testing::loadMarch;
using testing::marchFile;
using testing::toMonthlyMenu;

std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The three-account chart with an accented expense name: "Caffè", with
// the code page 437 letter è (byte 138).
const std::string accentedChart =
    " 30           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nCaff\x8A\r\nAuto\r\n";

const std::string balanceKeys = loadMarch + toMonthlyMenu + "4s";

// A scripted run printing to `target` (relative paths under the run's
// folder), the printer's state kept beside.
ScriptedRun::PrinterFactory printingTo(const std::string& target, const std::string& path) {
    return [target, path](const fs::path& root) {
        PrinterOptions options;
        options.stateFile = root / "state" / "printer-state";
        return makePrinterSink(target + (root / path).string(), options);
    };
}

// The lines of the printer's bytes in UTF-8, without their line ends and
// trailing blanks.
std::vector<std::string> rawLines(const std::string& raw) {
    std::vector<std::string> lines = linesOf(raw);
    for (std::string& l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        l = cp437ToUtf8(l);
    }
    return lines;
}

// The printed lines of a report, from its first to its last with text.
std::vector<std::string> paperLines(const std::string& raw) {
    std::vector<std::string> lines = rawLines(raw);
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string rawBalance() {
    ScriptedRun raw;
    raw.writeFile("GEN.ASC", accentedChart);
    raw.writeFile("CA992M03.CCA", marchFile);
    raw.keys(balanceKeys);
    raw.run(ledger::run);
    return raw.printed();
}

fs::path onlyFileIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files[0];
}

TEST(PrintingTargets, BalanceReportAsPdfReadsAsOnPaper) {
    if (!havePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    ScriptedRun run(printingTo("pdf:", "pdf"));
    fs::create_directories(run.root() / "pdf");
    run.writeFile("GEN.ASC", accentedChart);
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(balanceKeys);
    run.run(ledger::run);
    const fs::path pdf = onlyFileIn(run.root() / "pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdfPages(pdf), 1);

    const std::string layout = pdfText(pdf);
    const std::string fixed = pdfText(pdf, fixedPitch(PicaPitchPt));
    // Lines of the report, written out from the balance's layout.
    for (const std::string line :
         {"B I L A N C I O  del MARZO      1992", " 2  Caffè                L.         0.00   %   0.00",
          "TOTALE                          3,000.00     100.00", "SALDO  E-U - - - >     +17,000.00"})
        EXPECT_TRUE(contains(fixed, line + std::string("\n"))) << line;
    EXPECT_TRUE(contains(layout, "Caffè"));
    // Every line of the paper, in its columns, as the printer gets it.
    const std::vector<std::string> paper = paperLines(rawBalance());
    EXPECT_EQ(unindented(linesOf(fixed)), paper);
    std::vector<std::string> words;
    for (const std::string& l : paper)
        if (!wordsOf(l).empty()) words.push_back(wordsOf(l));
    EXPECT_EQ(readingOf(layout), words);
}

TEST(PrintingTargets, BalanceReportAsText) {
    ScriptedRun run(printingTo("text:", "stampa.txt"));
    run.writeFile("GEN.ASC", accentedChart);
    run.writeFile("CA992M03.CCA", marchFile);
    run.keys(balanceKeys);
    run.run(ledger::run);
    std::string expected;
    for (const std::string& line : rawLines(rawBalance())) expected += line + "\n";
    EXPECT_EQ(get(run.root() / "stampa.txt"), expected);
    EXPECT_TRUE(contains(expected, " 2  Caffè                L.         0.00   %   0.00\n"));
}

TEST(PrintingTargets, ListingLongerThanASheetHasItsPages) {
    if (!havePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    // The long form of 31 operations, a block of lines each.
    const auto prepare = [](ScriptedRun& run) {
        run.writeFile("GEN.ASC", testing::chartText(40));
        run.writeFile("CA992M03.CCA", testing::longMonthFile(31));
        for (const Key& k : parseKeyScript(loadMarch + "4{ENTER}{ENTER}ns")) {
            run.frontEnd().push("{WAIT}");
            run.frontEnd().push(k);
        }
        run.run(ledger::run);
    };
    ScriptedRun raw;
    prepare(raw);
    const std::vector<std::string> paper = rawLines(raw.printed());
    ASSERT_GT(paper.size(), 132u) << "not more than two sheets";
    ScriptedRun run(printingTo("pdf:", "mese.pdf"));
    prepare(run);
    const fs::path pdf = run.root() / "mese.pdf";
    const int sheets = static_cast<int>((paper.size() + 65) / 66);  // 66 lines a sheet
    ASSERT_EQ(pdfPages(pdf), sheets);
    // Sheet after sheet, the lines go on where the last sheet stopped.
    std::vector<std::string> read;
    for (int p = 1; p <= sheets; ++p) {
        const auto page = readingOf(pdfText(pdf, "-layout -f " + std::to_string(p) + " -l " + std::to_string(p)));
        EXPECT_FALSE(page.empty()) << "sheet " << p;
        read.insert(read.end(), page.begin(), page.end());
    }
    std::vector<std::string> expected;
    for (const std::string& l : paper)
        if (!wordsOf(l).empty()) expected.push_back(wordsOf(l));
    EXPECT_EQ(read, expected);
}

TEST(PrintingTargets, FailingPrintServiceShowsTheErrorScreenAndF1PrintsOnce) {
    ScriptedRun run([](const fs::path& root) {
        PrinterOptions options;
        options.stateFile = root / "printer-state";
        const std::string flag = "'" + (root / "acceso").string() + "'";
        const std::string out = "'" + (root / "stampati.pdf").string() + "'";
        // Refuses the first job, takes the next.
        return makePrinterSink("pdf|test -e " + flag + " && cat >> " + out + " || { touch " + flag + "; exit 1; }",
                               options);
    });
    run.writeFile("GEN.ASC", accentedChart);
    run.writeFile("CA992M03.CCA", marchFile);
    // At the error screen nothing is printed yet.
    bool errorShown = false, printedBeforeF1 = false;
    run.frontEnd().onWait = [&](const TextScreen& screen) {
        if (errorShown || !contains(screen.dump(), "Errore n. 24")) return;
        errorShown = true;
        printedBeforeF1 = fs::exists(run.root() / "stampati.pdf");
    };
    run.keys(balanceKeys + "{F1}");
    run.run(ledger::run);
    EXPECT_TRUE(errorShown);
    EXPECT_FALSE(printedBeforeF1);
    EXPECT_TRUE(contains(run.row(2), "SOTTO-MENU' STAMPE MENSILI/CALCOLI")) << run.screenText();
    const std::string pdf = get(run.root() / "stampati.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::size_t ends = 0;
    for (std::size_t at = pdf.find("%%EOF"); at != std::string::npos; at = pdf.find("%%EOF", at + 1)) ++ends;
    EXPECT_EQ(ends, 1u);
    if (havePopplerTools()) {
        EXPECT_TRUE(contains(pdfText(run.root() / "stampati.pdf"), "Caffè"));
    }
}

TEST(PrintingTargets, MissingFolderIsNamedWithTheTarget) {
    // "pdf:" and "text:" into a folder that is not there: failure 24 names
    // the target and the missing folder; a row too short for the advice
    // breaks it at a blank, never inside the folder's name.
    for (const std::string kind : {"pdf:", "text:"}) {
        SCOPED_TRACE(kind);
        const std::string path = kind == "pdf:" ? "cartella-delle-stampe-che-non-c-e" : "manca/stampe.txt";
        ScriptedRun run(printingTo(kind, path));
        run.writeFile("GEN.ASC", accentedChart);
        run.writeFile("CA992M03.CCA", marchFile);
        run.keys(balanceKeys);
        run.run(ledger::run);
        const fs::path folder = kind == "pdf:" ? run.root() / path : run.root() / "manca";
        const std::string screen = run.screenText();
        EXPECT_TRUE(contains(screen, "Errore n. 24  alla linea 710\nla stampante non risponde\n")) << screen;
        EXPECT_TRUE(contains(screen, "\nStampante: " + kind + (run.root() / path).string() + "\n")) << screen;
        const std::string advice = "La cartella " + folder.string() + " non c'e'";
        std::string rows;  // the advice as the screen shows it, rows joined
        for (const std::string& row : wrappedAtBlanks(advice, 80)) rows += row + "\n";
        EXPECT_TRUE(contains(screen, "\n" + rows + "Immetti [F1] Riprovare")) << screen;
        if (advice.size() > 80) {
            EXPECT_FALSE(contains(screen, folder.string() + "\n")) << screen;
        }
    }
}

TEST(FailureRows, LongLinesBreakAtABlank) {
    EXPECT_EQ(wrappedAtBlanks("corta", 80), std::vector<std::string>{"corta"});
    EXPECT_EQ(wrappedAtBlanks("uno due tre", 7), (std::vector<std::string>{"uno due", "tre"}));
    EXPECT_EQ(wrappedAtBlanks("uno due tre", 8), (std::vector<std::string>{"uno due", "tre"}));
    // A word longer than the row is cut where the row ends.
    EXPECT_EQ(wrappedAtBlanks("in /una/cartella/lunga", 8),
              (std::vector<std::string>{"in", "/una/car", "tella/lu", "nga"}));
    // The missing chart's advice at 80 columns keeps the name whole.
    const std::string name = "/home/anna/programmi/gestiva-1.0/build-release/share/gestiva/GEN.ASC";
    EXPECT_EQ(wrappedAtBlanks("Il piano dei conti di partenza e' in " + name, 80),
              (std::vector<std::string>{"Il piano dei conti di partenza e' in", name}));
}

}  // namespace
}  // namespace gestiva::ledger
