// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/run_error.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

// Checks the way from a program's name to its exit status: executableName turns a name into the
// file name of a suite program or an empty string, locate finds that file in the starter's folder,
// and run starts it and waits. The name table needs no files. The other tests use the
// ProgramFolder fixture, whose programs are small shell scripts, and call locate and run
// separately, so run also gets paths that locate would not give.
TEST(ProgramStart, ExecutableNameOfSuitePrograms) {
    const struct {
        const char* exeName;
        // An empty string means the name is refused. GIOCO.EXE is well formed and still refused,
        // so a correct form is not enough.
        const char* executable;
    } cases[] = {
        {"REGMESE.EXE", "regmese"},
        {"CONTIGEN.EXE", "contigen"},
        {"BANCA.EXE", "banca"},
        {"SINTESI.EXE", "sintesi"},
        {"avvio.exe", "avvio"},
        {"TrovaOp.Exe", "trovaop"},
        {"REGMESE", "regmese"},
        {"", ""},
        {".EXE", ""},
        {"GIOCO.EXE", ""},
        {"../REGMESE.EXE", ""},
        {"A:REGMESE.EXE", ""},
        {"bin/regmese", ""},
        {"..", ""},
        {"REGMESE.COM", ""},
        {"REGMESE.EXE.EXE", ""},
        {" REGMESE.EXE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(executableName(c.exeName), c.executable) << c.exeName;
}

// Holds one entry for each outcome: regmese can be run, banca lacks the execute permission and
// sintesi is a folder. contigen is left out on purpose, as the missing program.
class ProgramFolder : public ::testing::Test {
protected:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-programs-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::ofstream(dir_ / "regmese") << "#!/bin/sh\n";
        // A file made by a stream has no execute permission, so without this line regmese would be
        // refused like banca.
        fs::permissions(dir_ / "regmese", fs::perms::owner_all);
        std::ofstream(dir_ / "banca") << "not executable\n";
        fs::permissions(dir_ / "banca", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directory(dir_ / "sintesi");
    }
    ~ProgramFolder() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ProgramFolder, LocateFindsOnlyExecutableSuitePrograms) {
    ExecProgramStarter starter(dir_);
    EXPECT_EQ(starter.locate("REGMESE.EXE"), dir_ / "regmese");
    EXPECT_EQ(starter.locate("regmese.exe"), dir_ / "regmese");
    EXPECT_EQ(starter.locate("BANCA.EXE"), fs::path());     // not executable
    EXPECT_EQ(starter.locate("SINTESI.EXE"), fs::path());   // a folder
    EXPECT_EQ(starter.locate("CONTIGEN.EXE"), fs::path());  // missing
    // Joined to the folder, this path would lead back to the real, runnable regmese; the empty
    // answer shows that the name itself is refused.
    EXPECT_EQ(starter.locate("../" + dir_.filename().string() + "/regmese"), fs::path());
}

TEST_F(ProgramFolder, RunThatCannotStartIsFileNotFound) {
    ExecProgramStarter starter(dir_);
    for (const fs::path& program : {dir_ / "contigen", dir_ / "banca", fs::path()}) {
        try {
            starter.run(program, "REG.MESE");
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::FileNotFound) << program;
            // Skips the failure below, which is reached only when run returned instead of
            // throwing.
            continue;
        }
        ADD_FAILURE() << "run returned for " << program;
    }
}

// The child gets the key texts and the launcher's mark, this process keeps
// its own environment, and the child's exit status (or its signal) comes back.
TEST_F(ProgramFolder, RunWaitsForTheProgramAndGivesItsStatus) {
    const fs::path seen = dir_ / "seen";
    // Writing over the file replaces its text but keeps its permissions, so the script can still
    // be run without setting them again.
    std::ofstream(dir_ / "regmese") << "#!/bin/sh\n"
                                    << "printf '%s|%s' \"$" << HandoverVariable << "\" \"$" << FromLauncherVariable
                                    << "\" > '" << seen.string() << "'\n"
                                    << "exit 3\n";
    // $$ is the shell's own process number: the script ends itself by a signal and never gives an
    // exit status.
    std::ofstream(dir_ / "sintesi-crash") << "#!/bin/sh\nkill -TERM $$\n";
    fs::permissions(dir_ / "sintesi-crash", fs::perms::owner_all);
    ::unsetenv(FromLauncherVariable);
    ExecProgramStarter starter(dir_);
    EXPECT_EQ(starter.run(dir_ / "regmese", "REG.MESE"), 3);
    std::ifstream in(seen);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The part before the bar is the key text handed to run, the "1" after it is the launcher's
    // mark.
    EXPECT_EQ(text, "REG.MESE|1");
    EXPECT_EQ(::getenv(FromLauncherVariable), nullptr);
    // A signal comes back as 128 plus its number, as shells report it: SIGTERM is 15, so 143.
    EXPECT_EQ(starter.run(dir_ / "sintesi-crash", ""), 128 + SIGTERM);
}

}  // namespace
}  // namespace gestiva
