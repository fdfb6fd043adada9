// SPDX-License-Identifier: GPL-3.0-or-later
// The cleanup of temporary files left by a killed writer removes only
// names of the suite's exact form, of this machine and a dead process:
// every writer, run in a folder of the user's look-alike hidden files,
// leaves each of them where it was.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/disk.h"
#include "platform/file_beside.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

// A process number no process has now: a child that has ended.
long deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

struct Writer {
    const char* what;
    std::function<void(const fs::path& folder)> run;
    const char* writes;  // the file it leaves, "" for none
};

TEST(TemporaryNames, EveryWriterRemovesOnlyItsOwnFormOfADeadProcess) {
    const long dead = deadProcess();
    const std::string deadText = std::to_string(dead);
    const std::string ours = temporaryName("CA026M01.CCA", dead, 1);
    // ".CA026M01.CCA.gestiva-tmp.HOST.<dead>.1": the host between the mark
    // and the process.
    const std::string mark = ".CA026M01.CCA.gestiva-tmp.";
    ASSERT_EQ(ours.rfind(mark, 0), 0u);
    const std::string host = ours.substr(mark.size(), ours.size() - mark.size() - deadText.size() - 3);
    // The user's own hidden files, named like the old temporaries
    // (".NAME.<number>.<number>") or nearly like the new ones.
    const std::set<std::string> lookAlikes = {
        ".foto.2024.05",
        ".tesi.2019.1",
        ".backup.20260104.1",
        ".bilancio.2025.1",
        ".bashrc.123456.1",
        ".GEN.ASC." + deadText + ".1",
        ".CA026M01.CCA.gestiva-tmp.altra-macchina." + deadText + ".1",  // another machine's: it may be alive there
        ours + ".bak",
        ".gestiva-tmp." + host + "." + deadText + ".1",  // no name before the mark
        ours.substr(1),                                  // not hidden
        ".CA026M01.CCA.gestiva-tmp." + host + ".0" + deadText + ".1",
        ".CA026M01.CCA.gestiva-tmp." + host + "." + deadText + ".01",
    };
    EXPECT_EQ(temporaryOwner(ours), dead);
    for (const std::string& name : lookAlikes) EXPECT_EQ(temporaryOwner(name), 0) << name;
    // Of this machine and the form, but alive (the test's parent), a link
    // and a folder: they stay too.
    const std::string live = temporaryName("GEN.ASC", ::getppid(), 3);
    const std::string link = temporaryName("CA026M02.CCA", dead, 2);
    const std::string folder = temporaryName("CA026M03.CCA", dead, 4);

    const Writer writers[] = {
        {"a program started in the folder",
         [](const fs::path& f) {
             Disk disk(DiskConfig{f, {}});
         },
         ""},
        {"a save",
         [](const fs::path& f) {
             Disk disk(DiskConfig{f, {}});
             auto w = disk.createFile("GEN.ASC");
             w->write("chart");
             w->commit();
         },
         "GEN.ASC"},
        {"a whole file replaced (settings, printer state, esporta --file)",
         [](const fs::path& f) { ASSERT_EQ(replaceWhole(f / "estratto.csv", "a;b\n"), 0); }, "estratto.csv"},
        {"a print job claiming a new name",
         [](const fs::path& f) {
             FileBeside file;
             ASSERT_EQ(file.create(f / "stampa-1.pdf"), 0);
             ASSERT_EQ(file.write("%PDF"), 0);
             ASSERT_EQ(file.finish(), 0);
             ASSERT_EQ(file.claim(f / "stampa-1.pdf"), 0);
         },
         "stampa-1.pdf"},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        std::string pattern = (fs::temp_directory_path() / "gestiva-temporaries-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path root = pattern;
        std::set<std::string> kept = lookAlikes;
        kept.insert({live, link, folder});
        for (const std::string& name : lookAlikes) std::ofstream(root / name) << "the user's";
        std::ofstream(root / live) << "being written";
        std::ofstream(root / ours) << "left by a killed writer";
        fs::create_symlink(root / "GEN.ASC", root / link);
        fs::create_directory(root / folder);
        w.run(root);
        if (*w.writes) kept.insert(w.writes);
        EXPECT_EQ(namesIn(root), kept);
        for (const std::string& name : lookAlikes) {
            std::ifstream in(root / name);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "the user's") << name;
        }
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace gestiva
