// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/disk.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <iterator>

#include "platform/file_beside.h"
#include "platform/run_error.h"
#include "tests/support/failure_of.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;
using test_support::failureOf;

// A current directory and drive folders in a fresh temporary folder: A:
// and B: mapped and present, C: mapped to a folder that does not exist,
// D: to F: unmapped.
class DiskTest : public ::testing::Test {
protected:
    DiskTest() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-disk-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::create_directories(root_ / "cur");
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        DiskConfig config;
        config.currentDir = root_ / "cur";
        config.drives[0] = root_ / "a";
        config.drives[1] = root_ / "b";
        config.drives[2] = root_ / "missing";
        disk_ = std::make_unique<Disk>(config);
    }
    ~DiskTest() override { fs::remove_all(root_); }

    void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void save(std::string_view name, std::string_view bytes) {
        auto w = disk_->createFile(name);
        w->write(bytes);
        w->commit();
    }

    fs::path root_;
    std::unique_ptr<Disk> disk_;
};

TEST(ShortName, AcceptsOnlyEightDotThreeNamesOfAllowedCharacters) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"GEN.ASC", true},
        {"GEN-COP.ASC", true},
        {"CA992M03.CCA", true},
        {"C0010089.ASC", true},
        {"README", true},
        {"A", true},
        {"X.Y", true},
        {"!#$%&'()", true},
        {"@^_`{}~.A-1", true},
        {"", false},
        {".", false},
        {"..", false},
        {".CCA", false},
        {"NAME.", false},
        {"TOOLONGNA.ME", false},
        {"NAME.CCAX", false},
        {"A.B.C", false},
        {"GEN ASC", false},
        {"a/b", false},
        {"a\\b", false},
        {"*.CCA", false},
        {"A?.CCA", false},
        {"A:B", false},
        {"TAB\t.X", false},
        {"A+B", false},
        {"A,B", false},
        {"A\x8A.X", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidShortName(c.name), c.valid) << c.name;
    EXPECT_FALSE(isValidShortName(std::string_view("AB\0C", 4)));
}

TEST(ShortName, PatternsMatchWithoutRegardToCase) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"CA992M03.CCA", "*.CCA", true},
        {"ca992m03.cca", "*.CCA", true},
        {"GEN.ASC", "*.CCA", false},
        {"X.CCAB", "*.CCA", false},
        {"CA992M03.CCA", "CA99?M*.C?A", true},
        {"GEN.ASC", "G?N.*", true},
        {"README", "*.*", true},
        {"README", "*.", true},
        {"GEN.ASC", "*.", false},
        {"GEN", "GEN", true},
        {"GENX", "GEN", false},
        {"A.CCA", "*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST_F(DiskTest, DrivePrefixPicksTheFolderInAnyCase) {
    put(root_ / "cur" / "GEN.ASC", "current");
    put(root_ / "a" / "GEN.ASC", "drive a");
    put(root_ / "b" / "GEN.ASC", "drive b");
    EXPECT_EQ(disk_->readFile("GEN.ASC"), "current");
    EXPECT_EQ(disk_->readFile("A:GEN.ASC"), "drive a");
    EXPECT_EQ(disk_->readFile("a:GEN.ASC"), "drive a");
    EXPECT_EQ(disk_->readFile("b:gen.asc"), "drive b");
    EXPECT_EQ(disk_->hostPath("B:GEN.ASC"), root_ / "b" / "GEN.ASC");
}

TEST_F(DiskTest, NamesAndDrivesThatCannotBeUsedFailWithTheirNumbers) {
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"D:GEN.ASC", err::DeviceUnavailable},  // a letter of the set, not mapped
        {"G:GEN.ASC", err::DeviceUnavailable},  // beyond F:
        {"1:GEN.ASC", err::DeviceUnavailable},
        {"AB:GEN.ASC", err::DeviceUnavailable},
        {":GEN.ASC", err::DeviceUnavailable},
        {"D:../x", err::DeviceUnavailable},  // the drive is checked first
        {"C:GEN.ASC", err::DriveNotReady},   // mapped, folder missing
        {"../GEN.ASC", err::BadFileName},
        {"..", err::BadFileName},
        {"A:..", err::BadFileName},
        {"sub/GEN.ASC", err::BadFileName},
        {"A:\\GEN.ASC", err::BadFileName},
        {"/etc/passwd", err::BadFileName},
        {".hidden", err::BadFileName},
        {"", err::BadFileName},
        {"A:", err::BadFileName},
        {"*.CCA", err::BadFileName},
        {"GEN ASC", err::BadFileName},
        {"A:B:GEN.ASC", err::BadFileName},
        {"TOOLONGNAME.ASC", err::BadFileName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { disk_->readFile(c.name); }), c.number) << "read " << c.name;
        EXPECT_EQ(failureOf([&] { disk_->createFile(c.name); }), c.number) << "create " << c.name;
        EXPECT_EQ(failureOf([&] { disk_->exists(c.name); }), c.number) << "exists " << c.name;
        EXPECT_EQ(failureOf([&] { disk_->openFileIfPresent(c.name); }), c.number) << "open if present " << c.name;
    }
    EXPECT_EQ(entries(root_), (std::vector<std::string>{"a", "b", "cur"}));  // nothing written anywhere
}

TEST_F(DiskTest, MissingFilesAndFoldersInPlaceOfFiles) {
    EXPECT_EQ(failureOf([&] { disk_->readFile("NONE.CCA"); }), err::FileNotFound);
    EXPECT_EQ(failureOf([&] { disk_->remove("NONE.CCA"); }), err::FileNotFound);
    EXPECT_FALSE(disk_->exists("NONE.CCA"));
    fs::create_directory(root_ / "cur" / "DIR.CCA");
    EXPECT_FALSE(disk_->exists("DIR.CCA"));
    EXPECT_EQ(failureOf([&] { disk_->readFile("dir.cca"); }), err::AccessDenied);
    EXPECT_EQ(failureOf([&] { disk_->createFile("DIR.CCA"); }), err::AccessDenied);
    // A reader expecting files to be missing is told so without a failure;
    // anything else that keeps a file from being read still fails.
    EXPECT_EQ(disk_->openFileIfPresent("NONE.CCA"), nullptr);
    EXPECT_EQ(failureOf([&] { disk_->openFileIfPresent("dir.cca"); }), err::AccessDenied);
    put(root_ / "cur" / "Ca992m03.cca", "month");
    const std::unique_ptr<FileReader> month = disk_->openFileIfPresent("CA992M03.CCA");
    ASSERT_NE(month, nullptr);
    char bytes[8] = {};
    EXPECT_EQ(std::string(bytes, month->read(bytes, sizeof bytes)), "month");
}

TEST_F(DiskTest, NotReadyDriveIs71UntilMadeReady) {
    put(root_ / "a" / "GEN.ASC", "x");
    put(root_ / "cur" / "GEN.ASC", "here");
    disk_->setNotReady('A', true);
    EXPECT_EQ(failureOf([&] { disk_->readFile("A:GEN.ASC"); }), err::DriveNotReady);
    EXPECT_EQ(failureOf([&] { disk_->list("A:", "*.*"); }), err::DriveNotReady);
    EXPECT_EQ(disk_->readFile("GEN.ASC"), "here") << "other drives are not affected";
    disk_->setNotReady('A', false);
    EXPECT_EQ(disk_->readFile("A:GEN.ASC"), "x");
}

TEST_F(DiskTest, LookupIgnoresCaseAndReplaceKeepsTheStoredName) {
    save("CA992M03.CCA", "first");
    EXPECT_TRUE(disk_->exists("ca992m03.cca"));
    EXPECT_EQ(disk_->readFile("ca992m03.cca"), "first");
    save("ca992m03.cca", "second");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"CA992M03.CCA"}));
    EXPECT_EQ(get(root_ / "cur" / "CA992M03.CCA"), "second");

    put(root_ / "cur" / "gen.asc", "lower");
    save("GEN.ASC", "replaced");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"CA992M03.CCA", "gen.asc"}));
    EXPECT_EQ(get(root_ / "cur" / "gen.asc"), "replaced");

    save("a:new.cca", "n");  // a new file gets its name in capitals
    EXPECT_EQ(entries(root_ / "a"), (std::vector<std::string>{"NEW.CCA"}));
    disk_->remove("A:New.Cca");
    EXPECT_TRUE(entries(root_ / "a").empty());
}

TEST_F(DiskTest, ListsMatchingShortNamesSortedWithFreeSpace) {
    for (const char* name : {"CA992M03.CCA", "ca992m01.cca", "CA992M02.CCA", "GEN.ASC", "LONGFILENAME.CCA", "X.CCAB"})
        put(root_ / "a" / name, "");
    fs::create_directory(root_ / "a" / "DIR.CCA");
    const DirListing listing = disk_->list("A:", "*.CCA");
    EXPECT_EQ(listing.names, (std::vector<std::string>{"ca992m01.cca", "CA992M02.CCA", "CA992M03.CCA"}));
    EXPECT_GT(listing.freeBytes, 0u);
    EXPECT_EQ(disk_->list("a", "*.cca").names, listing.names);

    EXPECT_TRUE(disk_->list("B:", "*.CCA").names.empty());
    EXPECT_TRUE(disk_->list("", "*.CCA").names.empty());
    EXPECT_EQ(failureOf([&] { disk_->list("E:", "*.CCA"); }), err::DeviceUnavailable);
    EXPECT_EQ(failureOf([&] { disk_->list("C:", "*.CCA"); }), err::DriveNotReady);
}

TEST_F(DiskTest, FailedReplaceLeavesTheOldFileWholeAndNoTemporary) {
    save("GEN.ASC", "old chart\r\n");
    disk_->failWrite(2, err::DiskFull);
    {
        auto w = disk_->createFile("GEN.ASC");
        w->write("new ");
        try {
            w->write("chart");
            FAIL() << "the second write should fail";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::DiskFull);
        }
        EXPECT_EQ(get(root_ / "cur" / "GEN.ASC"), "old chart\r\n") << "nothing replaced before commit";
    }
    EXPECT_EQ(get(root_ / "cur" / "GEN.ASC"), "old chart\r\n");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"GEN.ASC"}));

    // The injected failure happens once: the next attempt replaces the file.
    auto w = disk_->createFile("GEN.ASC");
    w->write("new ");
    w->write("chart");
    w->commit();
    EXPECT_TRUE(w->committed());
    EXPECT_EQ(get(root_ / "cur" / "GEN.ASC"), "new chart");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"GEN.ASC"}));
}

TEST_F(DiskTest, WriteProtectedDriveRefusesCreateAndRemove) {
    save("B:C0010089.ASC", "kept");
    disk_->setWriteProtected('B', true);
    EXPECT_EQ(failureOf([&] { disk_->createFile("B:C0010089.ASC"); }), err::WriteProtected);
    EXPECT_EQ(failureOf([&] { disk_->remove("B:C0010089.ASC"); }), err::WriteProtected);
    EXPECT_EQ(get(root_ / "b" / "C0010089.ASC"), "kept");
    EXPECT_EQ(entries(root_ / "b"), (std::vector<std::string>{"C0010089.ASC"}));
    save("A:C0010089.ASC", "other drive");  // only B: is protected
    disk_->setWriteProtected('b', false);
    save("B:C0010089.ASC", "new");
    EXPECT_EQ(get(root_ / "b" / "C0010089.ASC"), "new");
}

// The failure number of `call` run by the user nobody: a child process that
// drops root's privileges, for whom permissions bind again. -1 when the
// child could not drop them, -2 when it ended without an exit code.
template <class Call>
int failureAsNobody(Call&& call) {
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(255);
        ::_exit(failureOf(call) & 0xff);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST_F(DiskTest, ReadOnlyFolderIsAFailureNumberNotACrash) {
    const auto readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(root_ / "a", readAndSearch);
    int number = 0;
    if (::geteuid() == 0) {
        // Root writes into any folder: the call is made by nobody, who may
        // pass through the test's folder but write into none of it.
        fs::permissions(root_, readAndSearch | fs::perms::owner_write);
        number = failureAsNobody([&] { disk_->createFile("A:GEN.ASC"); });
        ASSERT_NE(number, -1) << "root could not become nobody (setuid refused)";
    } else {
        number = failureOf([&] { disk_->createFile("A:GEN.ASC"); });
    }
    fs::permissions(root_ / "a", fs::perms::owner_all);
    EXPECT_EQ(number, err::WriteProtected);  // as a write-protected diskette
    EXPECT_EQ(entries(root_ / "a"), std::vector<std::string>{});
}

// Also where permissions do not bind (root): a folder of the kernel's
// own file system that refuses new files with "permission denied".
TEST(DiskHostFolder, FolderRefusingNewFilesIsWriteProtected) {
    const fs::path folder = "/sys";
    const int probe = ::open((folder / "gestiva-probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    const int host = errno;
    if (probe >= 0) {
        ::close(probe);
        ::unlink((folder / "gestiva-probe").c_str());
    }
    if (probe >= 0 || (host != EACCES && host != EPERM)) GTEST_SKIP() << "no folder here refuses new files";
    DiskConfig config;
    config.currentDir = fs::temp_directory_path();
    config.drives[0] = folder;
    Disk disk(config);
    EXPECT_EQ(failureOf([&] { disk.createFile("A:CA992M03.CCA"); }), err::WriteProtected);
}

// Only regular files hold data: a FIFO (which would wait for a writer), a
// device and a folder are refused at once as files that cannot be read.
TEST_F(DiskTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((root_ / "cur" / "CA992M03.CCA").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", root_ / "cur" / "GEN.ASC");
    fs::create_symlink("/dev/urandom", root_ / "cur" / "CA992M04.CCA");
    fs::create_directory(root_ / "cur" / "CA992M05.CCA");
    for (const char* name : {"CA992M03.CCA", "GEN.ASC", "CA992M04.CCA", "CA992M05.CCA"}) {
        EXPECT_EQ(failureOf([&] { disk_->readFile(name); }), err::AccessDenied) << name;
        EXPECT_FALSE(disk_->exists(name)) << name;
    }
    EXPECT_EQ(disk_->list("", "*.CCA").names, std::vector<std::string>{});
    // A link to a regular file is read as the file.
    put(root_ / "a" / "REAL.ASC", "data");
    fs::create_symlink(root_ / "a" / "REAL.ASC", root_ / "cur" / "LINK.ASC");
    EXPECT_EQ(disk_->readFile("LINK.ASC"), "data");
}

// A file whose mode forbids writing is not replaced, for root too (it is
// the host's read-only mark); the refusal comes before anything is written
// or, when the mode changed meanwhile, at the commit.
TEST_F(DiskTest, ReadOnlyFileIsNotReplaced) {
    save("CA992M03.CCA", "old month");
    fs::permissions(root_ / "cur" / "CA992M03.CCA",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(failureOf([&] { disk_->createFile("CA992M03.CCA"); }), err::AccessDenied);
    EXPECT_EQ(get(root_ / "cur" / "CA992M03.CCA"), "old month");

    save("CA992M04.CCA", "old april");
    auto writer = disk_->createFile("CA992M04.CCA");
    writer->write("new april");
    fs::permissions(root_ / "cur" / "CA992M04.CCA", fs::perms::owner_read);
    EXPECT_EQ(failureOf([&] { writer->commit(); }), err::AccessDenied);
    writer.reset();
    EXPECT_EQ(get(root_ / "cur" / "CA992M04.CCA"), "old april");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"CA992M03.CCA", "CA992M04.CCA"}));
    // Writable again: replaced as usual.
    fs::permissions(root_ / "cur" / "CA992M04.CCA", fs::perms::owner_read | fs::perms::owner_write);
    save("CA992M04.CCA", "new april");
    EXPECT_EQ(get(root_ / "cur" / "CA992M04.CCA"), "new april");
}

// A user who may not write a file (it is another's, mode 644) in a folder
// everybody may write: the save is refused and the file stays. Run in a
// child that gives up root, since permissions do not bind root.
TEST_F(DiskTest, FileOfAnotherUserIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    save("C0010026.ASC", "root's account");
    fs::permissions(root_ / "cur", fs::perms::all);
    fs::permissions(root_, fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        const int number = failureOf([&] { disk_->createFile("C0010026.ASC"); });
        // A new file beside it may still be written.
        const int other = failureOf([&] { save("C0010027.ASC", "mine"); });
        ::_exit(number == err::AccessDenied && other == 0 ? 0 : 91);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(get(root_ / "cur" / "C0010026.ASC"), "root's account");
    EXPECT_EQ(entries(root_ / "cur"), (std::vector<std::string>{"C0010026.ASC", "C0010027.ASC"}));
}

// A writer killed with SIGKILL in the middle of a save leaves its temporary
// file; the next program started in that folder removes it, and the next
// save on a drive removes those of that drive. A temporary file of a live
// process stays.
TEST_F(DiskTest, TemporaryFilesOfAKilledWriterGoAtTheNextStartOrSave) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto inFolder = disk_->createFile("CA992M03.CCA");
        auto onDrive = disk_->createFile("A:CA992M04.CCA");
        inFolder->write(std::string(1 << 20, 'x'));
        onDrive->write(std::string(1 << 16, 'y'));
        (void)!::write(ready[1], "R", 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(entries(root_ / "cur").size(), 1u);
    EXPECT_EQ(entries(root_ / "cur")[0].rfind(".CA992M03.CCA.gestiva-tmp.", 0), 0u);
    EXPECT_EQ(temporaryOwner(entries(root_ / "cur")[0]), child);
    ASSERT_EQ(entries(root_ / "a").size(), 1u);
    // One of this (live) process, as a save running now would have it.
    const std::string live = temporaryName("GEN.ASC", ::getppid(), 1);
    put(root_ / "cur" / live, "being written");

    DiskConfig config;
    config.currentDir = root_ / "cur";
    config.drives[0] = root_ / "a";
    Disk next(config);
    EXPECT_EQ(entries(root_ / "cur"), std::vector<std::string>{live});
    EXPECT_EQ(entries(root_ / "a").size(), 1u);  // not yet: nothing written there
    auto w = next.createFile("A:OTHER.ASC");
    EXPECT_EQ(entries(root_ / "a").size(), 1u);  // the new writer's own
    w->commit();
    EXPECT_EQ(entries(root_ / "a"), std::vector<std::string>{"OTHER.ASC"});
}

}  // namespace
}  // namespace gestiva
