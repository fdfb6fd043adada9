// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's own saves at the system calls: a data file through the
// Disk, a PDF replacing its file, a PDF claiming a new name in its folder
// and the printer's settings. Each is recorded in order (the temporary
// file synced and closed before the rename, the folder synced after), and
// then each of its calls fails in turn, leaving the old file whole and no
// temporary file behind.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/printer.h"
#include "platform/printer_state.h"
#include "platform/run_error.h"
#include "tests/support/failure_of.h"
#include "tests/support/recorded_disk_calls.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;
using test_support::failureOf;
using test_support::RecordedDiskCalls;
using Kind = RecordedDiskCalls::Kind;

std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Everything in `folder` and below, but the files a save puts in place.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Save {
    const char* title;
    const char* target;  // the file it replaces, under the folder
    // Runs the save in `folder`; true when it reported success.
    std::function<bool(const fs::path& folder)> run;
};

bool succeeds(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const RunError&) {
        return false;
    }
}

// A one-line job; the printer keeps its settings in another folder, so
// that only the job's own file is seen here.
bool printJob(const std::string& target, const fs::path& folder) {
    PrinterOptions options;
    options.stateFile = folder.parent_path() / (folder.filename().string() + "-state") / "printer-state";
    Printer printer(makePrinterSink(target, options));
    return succeeds([&] {
        printer.sendLine("una riga del rapporto");
        printer.endJob();
    });
}

const Save saves[] = {
    {"a data file through the Disk", "GEN.ASC",
     [](const fs::path& folder) {
         Disk disk(DiskConfig{folder, {}});
         return succeeds([&] {
             auto file = disk.createFile("gen.asc");
             file->write(std::string(100000, 'x'));  // more than one write's worth
             file->commit();
         });
     }},
    {"a PDF replacing its file", "rapporto.pdf",
     [](const fs::path& folder) { return printJob("pdf:" + (folder / "rapporto.pdf").string(), folder); }},
    {"the printer's settings", "printer-state",
     [](const fs::path& folder) {
         PrinterState state;
         state.elite = true;
         return savePrinterState(folder / "printer-state", state);
     }},
};

class SaveCalls : public testing::TestWithParam<Save> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gestiva-calls-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // A fresh folder holding the old target.
    fs::path folderWithOldTarget(const std::string& name) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        put(folder / GetParam().target, OldBytes);
        return folder;
    }

    static constexpr const char* OldBytes = "the old file\n";
    fs::path root_;
};

TEST_P(SaveCalls, SyncsBeforeTheRenameAndEachFailingCallKeepsTheOldFile) {
    const Save& save = GetParam();
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    const fs::path clean = folderWithOldTarget("clean");
    ASSERT_TRUE(save.run(clean));
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    int renames = 0;
    EXPECT_EQ(test_support::saveOrderProblem(calls, &renames), "") << test_support::callList(calls);
    // A print job keeps the printer's settings too (in a folder of their
    // own): a failure there is told, not a failed job.
    const auto ofTheSettings = [](const RecordedDiskCalls::Call& c) {
        return c.path.string().find("-state/") != std::string::npos;
    };
    EXPECT_EQ(renames - std::count_if(calls.begin(), calls.end(),
                                      [&](const auto& c) { return c.kind == Kind::Rename && ofTheSettings(c); }),
              1)
        << test_support::callList(calls);
    const std::string newBytes = get(clean / save.target);
    ASSERT_NE(newBytes, OldBytes);
    const std::vector<std::string> names = namesIn(clean);

    for (std::size_t nth = 1; nth <= calls.size(); ++nth) {
        const Kind kind = calls[nth - 1].kind;
        if (ofTheSettings(calls[nth - 1])) continue;
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        const fs::path folder = folderWithOldTarget("fail" + std::to_string(nth));
        recorded.clear();
        recorded.failCall(static_cast<int>(nth));
        const bool done = save.run(folder);
        recorded.failCall(0);
        if (kind == Kind::SyncFolder) {
            EXPECT_TRUE(done);
            // (A PDF made a second later differs in its date.)
            EXPECT_EQ(get(folder / save.target).size(), newBytes.size());
        } else if (kind != Kind::Unlink) {
            EXPECT_FALSE(done);
            EXPECT_TRUE(get(folder / save.target) == OldBytes) << "the old file was not kept";
            EXPECT_EQ(namesIn(folder), names) << "a temporary file was left";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMachineSave, SaveCalls, testing::ValuesIn(saves), [](const auto& param) {
    std::string name;
    for (const char c : std::string(param.param.title)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// A PDF into a folder claims a name no file has, by a rename that never
// replaces; a failing call leaves no file and no temporary one.
TEST(SaveCallsPdfFolder, ClaimsItsNameWithoutReplacingAndFailsCleanly) {
    std::string pattern = (fs::temp_directory_path() / "gestiva-calls-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    ASSERT_TRUE(printJob("pdf:" + root.string(), root));
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    EXPECT_EQ(test_support::saveOrderProblem(calls), "") << test_support::callList(calls);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == Kind::RenameNoReplace; }),
              1)
        << test_support::callList(calls);
    for (const int nth : test_support::stoppingCalls(calls)) {
        if (calls[static_cast<std::size_t>(nth) - 1].path.string().find("printer-state") != std::string::npos)
            continue;  // the settings: said, not failed
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        const fs::path folder = root / ("fail" + std::to_string(nth));
        fs::create_directories(folder);
        recorded.clear();
        recorded.failCall(nth);
        EXPECT_FALSE(printJob("pdf:" + folder.string(), folder));
        recorded.failCall(0);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().extension(), "") << "a PDF or a temporary file was left: " << entry.path();
    }
    fs::remove_all(root);
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-calls-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Replacing a file on a read-only file system is a write-protected
// diskette, 70, as making a new one there is: on a real one where the
// machine lets a tmpfs be mounted and made read-only, and through the
// system calls, whose rename fails with EROFS, everywhere.
TEST(ReadOnlyFileSystem, ReplacingAFileIs70AsMakingOneIs) {
    TemporaryFolder root;
    const fs::path folder = root.path() / "ro";
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0) {
        put(folder / "GEN.ASC", "the old chart");
        const bool readOnly = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (readOnly) {
            Disk disk(DiskConfig{folder, {}});
            EXPECT_EQ(failureOf([&] { disk.createFile("GEN.ASC"); }), err::WriteProtected);
            EXPECT_EQ(failureOf([&] { disk.createFile("NUOVO.ASC"); }), err::WriteProtected);
            EXPECT_EQ(get(folder / "GEN.ASC"), "the old chart");
        }
        ::umount2(folder.c_str(), MNT_DETACH);
        if (!readOnly) ADD_FAILURE() << "a tmpfs mounted here could not be made read-only: " << std::strerror(errno);
    } else {
        std::printf("[ read-only ] no tmpfs here (%s): through the system calls only\n", std::strerror(errno));
    }

    put(folder / "GEN.ASC", "the old chart");
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    Disk disk(DiskConfig{folder, {}});
    auto file = disk.createFile("GEN.ASC");
    file->write("the new chart");
    const auto rename = std::find_if(recorded.calls().begin(), recorded.calls().end(),
                                     [](const auto& c) { return c.kind == Kind::Rename; });
    EXPECT_EQ(rename, recorded.calls().end());
    recorded.failCall(static_cast<int>(recorded.calls().size()) + 3, EROFS);  // fsync, close, rename
    EXPECT_EQ(failureOf([&] { file->commit(); }), err::WriteProtected) << test_support::callList(recorded.calls());
    EXPECT_EQ(recorded.calls().back().kind, Kind::Unlink);
    EXPECT_EQ(get(folder / "GEN.ASC"), "the old chart");
}

// A replaced file keeps the old one's permission bits, so a private
// report stays private; a new one gets 0666 less the umask.
TEST(SavedFileMode, ReplacedKeepsItsBitsAndNewGetsTheUmasks) {
    const mode_t umask = ::umask(027);
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const fs::path& folder)> save;
    };
    const std::vector<Case> cases = {
        {"a data file", "GEN.ASC",
         [](const fs::path& folder) {
             Disk disk(DiskConfig{folder, {}});
             auto file = disk.createFile("GEN.ASC");
             file->write("chart");
             file->commit();
         }},
        {"a PDF", "rapporto.pdf",
         [](const fs::path& folder) { EXPECT_TRUE(printJob("pdf:" + (folder / "rapporto.pdf").string(), folder)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        c.save(folder.path());
        struct stat info {};
        ASSERT_EQ(::stat((folder.path() / c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << "new";
        ::chmod((folder.path() / c.name).c_str(), 0600);
        c.save(folder.path());
        ASSERT_EQ(::stat((folder.path() / c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << "replaced";
    }
    ::umask(umask);
}

}  // namespace
}  // namespace gestiva
