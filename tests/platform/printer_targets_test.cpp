// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated printer's targets (pdf:, pdf|command, text:) and the pipe
// printer's command handling, read back with the poppler tools.

#include "platform/printer_targets.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer.h"
#include "platform/printer_state.h"
#include "platform/run_error.h"
#include "tests/support/failure_of.h"
#include "tests/support/pdf_tools.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;
using namespace test_support;

std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class PrinterTargets : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-targets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        options_.stateFile = root_ / "state" / "printer-state";
        options_.commandTimeout = std::chrono::seconds(10);
    }
    void TearDown() override { fs::remove_all(root_); }

    Printer printerFor(const std::string& target) { return Printer(makePrinterSink(target, options_)); }
    void presetState(const PrinterState& state) { ASSERT_TRUE(savePrinterState(options_.stateFile, state)); }

    // A folder of its own for one target's files.
    fs::path folder(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }

    fs::path root_;
    PrinterOptions options_;
};

// A report in code page 437, as the programs send it.
const std::vector<std::string> reportLines = {
    "B I L A N C I O  del MARZO      2026 ",
    "",
    " 1  Stipendio            L.    18,000.00   %  90.00",
    " 2  Caff\x8A e citt\x85      L.       100.00   %   0.50",
    "\xC4\xC4\xC4\xC4 Universit\x85 \xC4\xC4\xC4\xC4",
};

void printReport(Printer& printer, const std::string& before = {}) {
    if (!before.empty()) printer.send(before);
    for (const std::string& line : reportLines) printer.sendLine(line);
    printer.endJob();
}

std::vector<std::string> reportInUtf8() {
    std::vector<std::string> lines;
    for (const std::string& l : reportLines) lines.push_back(cp437ToUtf8(l));
    while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
    lines[0].pop_back();  // the title's trailing blank
    return lines;
}

#define REQUIRE_POPPLER() \
    if (!havePopplerTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftoppm) not installed"

TEST_F(PrinterTargets, PdfFolderGetsOneFilePerJobWithTheReportsLines) {
    REQUIRE_POPPLER();
    const fs::path out = folder("pdf");
    Printer printer = printerFor("pdf:" + out.string());
    EXPECT_TRUE(printer.keepsSettings());
    printReport(printer);
    printer.sendLine("seconda stampa");
    printer.endJob();
    const auto files = filesIn(out);
    ASSERT_EQ(files.size(), 2u);
    for (const auto& f : files) EXPECT_EQ(f.filename().string().rfind("stampa-", 0), 0u) << f;

    // Read back with pdftotext -layout, word for word, accented letters
    // and box drawing included; with the line's pitch, column for column.
    const fs::path& first = files[0];  // a second job in the same second is "..._2.pdf"
    EXPECT_EQ(readingOf(pdfText(files[1])), std::vector<std::string>{"seconda stampa"});
    std::vector<std::string> expectedWords;
    for (const std::string& l : reportInUtf8())
        if (!wordsOf(l).empty()) expectedWords.push_back(wordsOf(l));
    EXPECT_EQ(readingOf(pdfText(first)), expectedWords);
    EXPECT_EQ(unindented(linesOf(pdfText(first, fixedPitch(PicaPitchPt)))), reportInUtf8());
    EXPECT_EQ(pdfPages(first), 1);
    EXPECT_TRUE(fs::exists(options_.stateFile));
}

TEST_F(PrinterTargets, PdfPagesFollowTheFormLength) {
    REQUIRE_POPPLER();
    const fs::path file = root_ / "lungo.pdf";
    Printer printer = printerFor("pdf:" + file.string());
    // 66 lines a sheet: 140 lines are three pages, the last with 8 lines.
    for (int i = 1; i <= 140; ++i) printer.sendLine("riga " + std::to_string(i));
    printer.endJob();
    EXPECT_EQ(pdfPages(file), 3);
    const auto lastPage = readingOf(pdfText(file, "-layout -f 3 -l 3"));
    ASSERT_EQ(lastPage.size(), 8u);
    EXPECT_EQ(lastPage.front(), "riga 133");
    // A form feed starts a new sheet.
    printer.sendLine("uno");
    printer.send("\f");
    printer.sendLine("due");
    printer.endJob();
    EXPECT_EQ(pdfPages(file), 2);  // the file holds the last job
}

TEST_F(PrinterTargets, EachPitchFitsItsColumnsOnOneLine) {
    REQUIRE_POPPLER();
    struct Case {
        const char* what;
        PrinterState state;
        std::size_t columns;
    };
    PrinterState elite, condensed;
    elite.elite = true;
    condensed.condensed = true;
    const Case cases[] = {{"pica", {}, 80}, {"elite", elite, 96}, {"condensed", condensed, 137}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presetState(c.state);
        std::string line;
        for (std::size_t i = 0; i < c.columns; ++i) line += static_cast<char>('0' + i % 10);
        const fs::path file = root_ / (std::string(c.what) + ".pdf");
        Printer printer = printerFor("pdf:" + file.string());
        printer.sendLine(line);
        printer.sendLine(line + "X");  // one more: the X goes on at the next line
        printer.endJob();
        EXPECT_EQ(readingOf(pdfText(file)), (std::vector<std::string>{line, line, "X"}));
    }
}

TEST_F(PrinterTargets, LeftMarginMovesTheTextRight) {
    REQUIRE_POPPLER();
    const fs::path plain = root_ / "margine0.pdf", moved = root_ / "margine10.pdf";
    {
        Printer printer = printerFor("pdf:" + plain.string());
        printReport(printer);
    }
    {
        Printer printer = printerFor("pdf:" + moved.string());
        printReport(printer, std::string("\x1Bl\x0A", 3));
    }
    const double left = firstWordLeft(plain), right = firstWordLeft(moved);
    ASSERT_GT(left, 0);
    EXPECT_NEAR(right - left, 10 * PicaPitchPt, 0.5);
    // Column for column: ten more blanks before every line.
    const auto before = linesOf(pdfText(plain, fixedPitch(PicaPitchPt)));
    const auto after = linesOf(pdfText(moved, fixedPitch(PicaPitchPt)));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!wordsOf(before[i]).empty()) {
            EXPECT_EQ(after[i], std::string(10, ' ') + before[i]);
        }
    // The margin stays for the next job: the printer keeps it.
    EXPECT_EQ(loadPrinterState(options_.stateFile).leftMarginUnits, 120);
}

// The page drawn at 72 dots an inch (a dot a point), as grey levels.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;
    int at(int x, int y) const {
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool inkIn(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) < 128) return true;
        return false;
    }
};

Picture readPng(const fs::path& file) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
    image.format = PNG_FORMAT_GRAY;
    p.grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.grey.data(), 0, nullptr)) return {};
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

TEST_F(PrinterTargets, PageRenderedToPngHasItsFirstLineAtTheTop) {
    REQUIRE_POPPLER();
    const fs::path file = root_ / "pagina.pdf";
    Printer printer = printerFor("pdf:" + file.string());
    printReport(printer);
    ASSERT_EQ(
        std::system(
            ("pdftoppm -r 72 -png -f 1 -l 1 -singlefile " + quoted(file) + " " + quoted(root_ / "pagina")).c_str()),
        0);
    const Picture page = readPng(root_ / "pagina.png");
    // A4 portrait, 595.3 x 841.9 points.
    ASSERT_TRUE(page.width == 595 || page.width == 596) << page.width;
    ASSERT_TRUE(page.height == 841 || page.height == 842) << page.height;
    // The 11-inch form is centred on the sheet: its first line, a sixth of
    // an inch high, starts 25 points down; the line starts 28 points in.
    EXPECT_FALSE(page.inkIn(0, 0, page.width, 24)) << "ink above the first line";
    EXPECT_TRUE(page.inkIn(28, 25, 40, 37)) << "no \"B\" where the first line starts";
    EXPECT_FALSE(page.inkIn(0, 0, 27, page.height)) << "ink left of the line";
    // The fifth line (box drawing) is there too, and nothing below it.
    EXPECT_TRUE(page.inkIn(28, 25 + 4 * 12, 300, 25 + 5 * 12));
    EXPECT_FALSE(page.inkIn(0, 25 + 5 * 12 + 2, page.width, page.height));
}

TEST_F(PrinterTargets, MissingFolderFailsTheFirstLineAndTheRetryGoesOn) {
    const fs::path out = root_ / "non-ancora";
    Printer printer = printerFor("pdf:" + out.string());
    EXPECT_EQ(failureOf([&] { printer.sendLine("prima"); }), err::PrinterTimeout);
    fs::create_directories(out);
    printer.sendLine("prima");
    printer.sendLine("seconda");
    printer.endJob();
    ASSERT_EQ(filesIn(out).size(), 1u);
    if (havePopplerTools()) {
        EXPECT_EQ(readingOf(pdfText(filesIn(out)[0])), (std::vector<std::string>{"prima", "seconda"}));
    }
}

TEST_F(PrinterTargets, FailedWriteLeavesTheGoodPdfAndTheRetryWritesTheJob) {
    const fs::path file = root_ / "rapporto.pdf";
    Printer printer = printerFor("pdf:" + file.string());
    printReport(printer);
    const std::string good = get(file);
    ASSERT_GT(good.size(), 1000u);

    // Files may grow no larger than a few hundred bytes: the new PDF cannot
    // be written whole.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 500;
    ::setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 30; ++i) printer.sendLine("nuova riga " + std::to_string(i));
    const int failure = failureOf([&] { printer.endJob(); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(failure, err::PrinterTimeout);
    EXPECT_EQ(get(file), good);
    EXPECT_EQ(filesIn(root_).size(), 2u) << "a partial file was left beside";  // the PDF and the state folder
    // The retry prints the kept job.
    printer.endJob();
    if (havePopplerTools()) {
        const auto words = readingOf(pdfText(file));
        ASSERT_EQ(words.size(), 30u);
        EXPECT_EQ(words.back(), "nuova riga 29");
    }
}

TEST_F(PrinterTargets, FailingPdfCommandShowsItsFailureAndTheRetryPrintsOnce) {
    const fs::path flag = root_ / "acceso", out = root_ / "stampati.pdf";
    // The print service refuses the first job, then takes every job.
    Printer printer = printerFor("pdf|test -e " + quoted(flag) + " && cat >> " + quoted(out) + " || { touch " +
                                 quoted(flag) + "; echo 'stampante spenta' >&2; exit 3; }");
    printer.sendLine("riga unica");
    try {
        printer.endJob();
        ADD_FAILURE() << "the failed command was not noticed";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::PrinterTimeout);
        EXPECT_NE(e.detail().find("stampante spenta"), std::string::npos) << e.detail();
    }
    EXPECT_FALSE(fs::exists(out));
    printer.endJob();
    const std::string pdf = get(out);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::size_t ends = 0;
    for (std::size_t at = pdf.find("%%EOF"); at != std::string::npos; at = pdf.find("%%EOF", at + 1)) ++ends;
    EXPECT_EQ(ends, 1u) << "the job was printed more than once";
    // Nothing more when the job is ended again.
    printer.endJob();
    EXPECT_EQ(get(out), pdf);
}

TEST_F(PrinterTargets, TextTargetAppendsJobsAsUtf8) {
    const fs::path file = root_ / "stampe.txt";
    Printer printer = printerFor("text:" + file.string());
    EXPECT_TRUE(printer.keepsSettings());
    printReport(printer);
    printer.send(std::string("\x1Bl\x05\x1B\x0F", 5));  // margin 5, condensed
    printer.sendLine("dopo");
    printer.endJob();
    std::string expected;
    for (const std::string& l : reportInUtf8()) expected += l + "\n";
    // The margin is half an inch, five pica columns: about nine condensed ones.
    expected += "\f" + std::string(9, ' ') + "dopo\n";
    EXPECT_EQ(get(file), expected);
    PrinterState condensed;
    condensed.condensed = true;
    condensed.leftMarginUnits = 60;
    EXPECT_EQ(loadPrinterState(options_.stateFile), condensed);
}

TEST_F(PrinterTargets, JobWithoutTextKeepsTheSettingsAndWritesNoFile) {
    const fs::path out = folder("pdf");
    Printer printer = printerFor("pdf:" + out.string());
    printer.send(std::string("\x1Bx1", 3));
    printer.endJob();
    EXPECT_TRUE(filesIn(out).empty());
    EXPECT_TRUE(loadPrinterState(options_.stateFile).letterQuality);
}

// Standard error of this process, caught while `f` runs.
template <class F>
std::string standardErrorDuring(const fs::path& file, F&& f) {
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE* catcher = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(catcher), 2);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(catcher);
    return get(file);
}

TEST_F(PrinterTargets, RawCommandGetsTheBytesAsTheyAreAndItsOutputStaysOffTheScreen) {
    const fs::path out = root_ / "raw.prn";
    const std::string bytes = std::string("\x1BM\x00", 3) + "Caff\x8A\r\n\x1Bl\x0A";
    {
        Printer printer = printerFor("|cat > " + quoted(out) + "; echo fatto; echo avviso >&2");
        EXPECT_FALSE(printer.keepsSettings());
        const std::string leaked = standardErrorDuring(root_ / "err", [&] {
            printer.send(bytes);
            printer.endJob();
        });
        EXPECT_EQ(leaked, "");
    }
    EXPECT_EQ(get(out), bytes);
    Printer failing = printerFor("|cat >/dev/null; echo 'carta finita' >&2; exit 1");
    failing.sendLine("riga");
    std::string detail;
    const std::string leaked = standardErrorDuring(root_ / "err2", [&] {
        try {
            failing.endJob();
        } catch (const RunError& e) {
            detail = e.detail();
        }
    });
    EXPECT_EQ(leaked, "");
    EXPECT_NE(detail.find("carta finita"), std::string::npos) << detail;
}

TEST_F(PrinterTargets, RawCommandFailingAtTheEndPrintsTheWholeJobOnTheRetry) {
    const fs::path flag = root_ / "acceso", out = root_ / "raw.prn";
    Printer printer = printerFor("|test -e " + quoted(flag) + " && cat >> " + quoted(out) + " || { touch " +
                                 quoted(flag) + "; cat >/dev/null; exit 1; }");
    printer.sendLine("uno");
    printer.sendLine("due");
    EXPECT_EQ(failureOf([&] { printer.endJob(); }), err::PrinterTimeout);
    printer.endJob();
    EXPECT_EQ(get(out), "uno\r\ndue\r\n");
    // A job given up after its end failed is not sent with the next one.
    fs::remove(flag);
    printer.sendLine("tre");
    EXPECT_EQ(failureOf([&] { printer.endJob(); }), err::PrinterTimeout);
    printer.sendLine("quattro");
    printer.endJob();
    EXPECT_EQ(get(out), "uno\r\ndue\r\nquattro\r\n");
    // Nor is it tried again when the report that gave it up closes it.
    fs::remove(flag);
    printer.sendLine("cinque");
    EXPECT_EQ(failureOf([&] { printer.endJob(); }), err::PrinterTimeout);
    printer.closeJob();
    printer.endJob();
    EXPECT_EQ(get(out), "uno\r\ndue\r\nquattro\r\n");
}

TEST_F(PrinterTargets, CommandThatNeverFinishesIsAPrinterTimeOut) {
    options_.commandTimeout = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    // Takes the few bytes a pipe holds, but never ends.
    Printer small = printerFor("|sleep 1000");
    small.sendLine("riga");
    EXPECT_EQ(failureOf([&] { small.endJob(); }), err::PrinterTimeout);
    // Takes no bytes at all: a long job cannot be written.
    Printer large = printerFor("|sleep 1000");
    EXPECT_EQ(failureOf([&] { large.send(std::string(1 << 20, 'x')); }), err::PrinterTimeout);
    // The same for a PDF job.
    Printer pdf = printerFor("pdf|sleep 1000");
    pdf.sendLine("riga");
    EXPECT_EQ(failureOf([&] { pdf.endJob(); }), err::PrinterTimeout);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(5));
    // The next job starts a new command.
    const fs::path out = root_ / "dopo.prn";
    small.sendLine("nuovo lavoro");
    EXPECT_EQ(failureOf([&] { small.endJob(); }), err::PrinterTimeout);
    Printer retried = printerFor("|cat > " + quoted(out));
    retried.sendLine("riga");
    retried.endJob();
    EXPECT_EQ(get(out), "riga\r\n");
}

}  // namespace
}  // namespace gestiva
