// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed outright (SIGKILL: no handler runs) while it writes a
// PDF or an export leaves its temporary file; the next start of a program
// in that folder, the next job into that PDF folder and the next export
// into that folder remove it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "export/exporter.h"
#include "export/options.h"
#include "platform/disk.h"
#include "platform/disk_calls.h"
#include "platform/printer.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

// The system calls of a writer that stops for good at its first write
// into `folder`, once it has told the test it got there: the moment to
// kill it.
class StopAtFirstWrite : public DiskCalls {
public:
    StopAtFirstWrite(int ready, fs::path folder) : ready_(ready), folder_(std::move(folder)) {}
    int open(const fs::path& path, int flags, mode_t mode) override {
        const int fd = DiskCalls::open(path, flags, mode);
        if (path.parent_path() == folder_) watched_ = fd;
        return fd;
    }
    ssize_t write(int fd, const char* bytes, std::size_t size) override {
        if (fd != watched_) return DiskCalls::write(fd, bytes, size);
        (void)!::write(ready_, "w", 1);
        for (;;) ::pause();
    }

private:
    int ready_;
    fs::path folder_;
    int watched_ = -1;
};

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `write` in a process of its own, kills it with SIGKILL in the
// middle of its first write, and gives the files it left in `folder`.
std::vector<std::string> killedWhileWriting(const fs::path& folder, const std::function<void()>& write) {
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(ready[0]);
        StopAtFirstWrite calls(ready[1], folder);
        const UseDiskCalls use(calls);
        write();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool stopped = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    if (!stopped) return {"the writer never wrote"};
    return namesIn(folder);
}

class KilledWriter : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-killed-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "cwd");
        std::ofstream(root_ / "cwd" / "GEN.ASC", std::ios::binary)
            << " 30           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
               "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";
        std::ofstream(root_ / "cwd" / "CA992M01.CCA", std::ios::binary)
            << " 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n 0 \r 0 \r 0 \r 0 \r\n 0 \r 0 \r 0 \r 0 \r\n"
               " 0 \r 0 \r 0 \r 0 \r\n 1000 \r\n 1 \r 1 \rStipendio\r 10 \r 1010 \r\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    void printOneJob(const fs::path& folder) {
        PrinterOptions options;
        options.stateFile = root_ / "state" / "printer-state";
        Printer printer(makePrinterSink("pdf:" + folder.string(), options));
        printer.sendLine("una riga");
        printer.endJob();
    }

    void exportMonths(const std::string& file) {
        std::ostringstream out, err;
        exporter::runExport(
            exporter::parseOptions({"csv", "--anno", "992", "--cartella", (root_ / "cwd").string(), "--file", file}),
            out, err);
    }

    fs::path root_;
};

TEST_F(KilledWriter, PdfTemporaryGoesAtTheNextJobAndAtTheNextStart) {
    const fs::path pdf = root_ / "pdf";
    fs::create_directories(pdf);
    for (const bool byStart : {false, true}) {
        SCOPED_TRACE(byStart ? "next start" : "next job");
        const std::vector<std::string> left = killedWhileWriting(pdf, [&] { printOneJob(pdf); });
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind(".stampa-", 0), 0u) << left[0];
        if (byStart) {
            Disk start(DiskConfig{pdf, {}});  // a program of the suite started in that folder
            EXPECT_EQ(namesIn(pdf), std::vector<std::string>{});
        } else {
            printOneJob(pdf);
            ASSERT_EQ(namesIn(pdf).size(), 1u);
            EXPECT_EQ(namesIn(pdf)[0].rfind("stampa-", 0), 0u) << "only the new job's PDF is left";
            fs::remove(pdf / namesIn(pdf)[0]);
        }
    }
}

TEST_F(KilledWriter, ExportTemporaryOfALongNameGoesAtTheNextExportAndTheNextStart) {
    const fs::path out = root_ / "esportazioni";
    fs::create_directories(out);
    const std::string file = (out / "conti di casa del 992, tutti i mesi.csv").string();
    for (const bool byStart : {false, true}) {
        SCOPED_TRACE(byStart ? "next start" : "next export");
        const std::vector<std::string> left = killedWhileWriting(out, [&] { exportMonths(file); });
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind(".conti di casa del 992, tutti i mesi.csv.", 0), 0u) << left[0];
        if (byStart) {
            Disk start(DiskConfig{out, {}});
            EXPECT_EQ(namesIn(out), std::vector<std::string>{});
        } else {
            exportMonths(file);
            EXPECT_EQ(namesIn(out), std::vector<std::string>{"conti di casa del 992, tutti i mesi.csv"});
            fs::remove(file);
        }
    }
}

}  // namespace
}  // namespace gestiva
