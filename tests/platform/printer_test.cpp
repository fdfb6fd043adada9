// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/run_error.h"
#include "tests/support/failure_of.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

using test_support::failureOf;

// Drives Printer over two kinds of sink: a CapturePrinterSink that keeps the bytes in memory, and
// the ones makePrinterSink builds from a target string, either a file path or a command after "|".
// Each test sends text through the Printer and then looks at what came out, in the sink or,
// through get(), in a file read back as raw bytes so that "\r\n" stays visible. Failures arrive as
// exceptions, which failureOf turns into an err number to compare. The calls to endJob matter for
// the file and command targets, because they decide when a file is opened again and when a command
// is finished.
std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Owns a new folder for one test and removes it with its contents. The tests declare it before
// their printers, so it is destroyed after them, when their sinks are already gone.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-printer-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in the buffer itself, which is why
        // pattern is a writable string and not a constant.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(Printer, FailedSendPrintsNothingAndTheRetryPrintsOnce) {
    auto capture = std::make_unique<CapturePrinterSink>();
    // The reference has to be taken before the move: the printer owns the sink from then on, and
    // the reference stays good only while the printer lives.
    CapturePrinterSink& sink = *capture;
    Printer printer(std::move(capture));
    int hookCalls = 0;
    printer.setOutputHook([&] { ++hookCalls; });

    printer.sendLine("RIGA 1");
    // The count starts at the next send, so 1 means the very next one.
    printer.failSend(1, err::PaperOut);
    EXPECT_EQ(failureOf([&] { printer.sendLine("RIGA 2"); }), err::PaperOut);
    EXPECT_EQ(sink.bytes(), "RIGA 1\r\n");
    printer.sendLine("RIGA 2");
    printer.send(
        "\x1B"
        "M");
    EXPECT_EQ(sink.bytes(), "RIGA 1\r\nRIGA 2\r\n\x1BM");
    // Four sends were tried: "RIGA 1", the failed "RIGA 2", its retry and the escape sequence. The
    // hook therefore runs for a send that fails as well.
    EXPECT_EQ(hookCalls, 4);

    // The second send from now fails twice in a row, then goes through.
    sink.clear();
    printer.failSend(2, err::PrinterTimeout, 2);
    printer.send("a");
    EXPECT_EQ(failureOf([&] { printer.send("b"); }), err::PrinterTimeout);
    EXPECT_EQ(failureOf([&] { printer.send("b"); }), err::PrinterTimeout);
    printer.send("b");
    printer.send("c");
    // One "b" only: neither of the two failed tries left a byte behind.
    EXPECT_EQ(sink.bytes(), "abc");
}

TEST(Printer, HookRunsBeforeTheBytesGoOut) {
    auto capture = std::make_unique<CapturePrinterSink>();
    CapturePrinterSink& sink = *capture;
    Printer printer(std::move(capture));
    // Throwing from the hook makes the order visible: had the bytes gone first, the sink would
    // already hold "RIGA" when the exception comes out.
    printer.setOutputHook([] { throw BreakPressed{}; });
    EXPECT_THROW(printer.sendLine("RIGA"), BreakPressed);
    EXPECT_EQ(sink.bytes(), "");
}

TEST(PrinterSink, FileTargetAppendsAcrossSendsJobsAndSinks) {
    TempFolder folder;
    const fs::path file = folder.path() / "LPT1.PRN";
    // The stream is a temporary, closed at the end of the statement, so these bytes are in the
    // file before the printer opens it.
    std::ofstream(file, std::ios::binary) << "before\r\n";
    {
        Printer printer(makePrinterSink(file.string()));
        printer.sendLine("uno");
        EXPECT_EQ(get(file), "before\r\nuno\r\n") << "each send reaches the file at once";
        printer.endJob();
        printer.sendLine("due");
    }
    Printer again(makePrinterSink(file.string()));
    again.send("tre");
    EXPECT_EQ(get(file), "before\r\nuno\r\ndue\r\ntre");

    // Building a sink on a target that cannot be opened does not throw here; the failure comes
    // with the first send.
    Printer nowhere(makePrinterSink((folder.path() / "no-such-folder" / "LPT1.PRN").string()));
    EXPECT_EQ(failureOf([&] { nowhere.sendLine("x"); }), err::PrinterTimeout);
    Printer empty(makePrinterSink(""));
    EXPECT_EQ(failureOf([&] { empty.sendLine("x"); }), err::PrinterTimeout);
    if (fs::exists("/dev/full")) {  // opens, then every write fails
        Printer full(makePrinterSink("/dev/full"));
        EXPECT_EQ(failureOf([&] { full.sendLine("x"); }), err::PrinterTimeout);
    }
}

// The file is opened once for a print job: a job goes on into the file it
// opened even when the name is taken away meanwhile, and the next job
// opens the name again.
TEST(PrinterSink, FileTargetIsOpenedOncePerJob) {
    TempFolder folder;
    const fs::path file = folder.path() / "LPT1.PRN";
    const fs::path moved = folder.path() / "MOVED.PRN";
    Printer printer(makePrinterSink(file.string()));
    printer.sendLine("uno");
    fs::rename(file, moved);
    printer.sendLine("due");
    EXPECT_EQ(get(moved), "uno\r\ndue\r\n");
    // Had the second send opened the name again, a new LPT1.PRN would be standing here.
    EXPECT_FALSE(fs::exists(file));
    printer.endJob();
    printer.sendLine("tre");
    EXPECT_EQ(get(file), "tre\r\n");
    EXPECT_EQ(get(moved), "uno\r\ndue\r\n");
}

TEST(PrinterSink, PipeTargetGivesEachJobToTheCommand) {
    TempFolder folder;
    const fs::path file = folder.path() / "out.txt";
    // Each job runs the command anew, so ">>" is needed for the second job to add to the first
    // one's output; with ">" only "SECONDO" would be left.
    Printer printer(makePrinterSink("|cat >> '" + file.string() + "'"));
    printer.sendLine("BILANCIO");
    printer.send("\x0C");
    printer.endJob();
    // The file is read straight after endJob, so endJob must not return before the command has
    // finished writing.
    EXPECT_EQ(get(file), "BILANCIO\r\n\x0C");
    printer.sendLine("SECONDO");
    printer.endJob();
    EXPECT_EQ(get(file),
              "BILANCIO\r\n\x0C"
              "SECONDO\r\n");
    printer.endJob();  // no job open: nothing happens
}

TEST(PrinterSink, CommandThatFailsOrStopsReadingIsPrinterNotAnswering) {
    // cat takes all the input, so the send itself succeeds and the exit status 3 can only show at
    // endJob.
    Printer failing(makePrinterSink("|cat > /dev/null; exit 3"));
    failing.sendLine("x");
    EXPECT_EQ(failureOf([&] { failing.endJob(); }), err::PrinterTimeout);

    // "true" reads nothing: once it is gone the write breaks the pipe, which
    // must come back as a failure number, not end the process.
    Printer deaf(makePrinterSink("|true"));
    // 1 << 20 is 1048576 bytes, more than a pipe holds by default, so the write cannot end by
    // merely filling the buffer before the command is gone.
    const std::string page(1 << 20, 'x');
    EXPECT_EQ(failureOf([&] { deaf.send(page); }), err::PrinterTimeout);
}

}  // namespace
}  // namespace gestiva
