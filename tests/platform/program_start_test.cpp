// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/run_error.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

TEST(ProgramStart, ExecutableNameOfSuitePrograms) {
    const struct {
        const char* exeName;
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

class ProgramFolder : public ::testing::Test {
protected:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-programs-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::ofstream(dir_ / "regmese") << "#!/bin/sh\n";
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
    EXPECT_EQ(starter.locate("../" + dir_.filename().string() + "/regmese"), fs::path());
}

TEST_F(ProgramFolder, ReplaceThatCannotStartIsFileNotFound) {
    ExecProgramStarter starter(dir_);
    for (const fs::path& program : {dir_ / "contigen", dir_ / "banca", fs::path()}) {
        try {
            starter.replace(program, "REG.MESE");
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::FileNotFound) << program;
            continue;
        }
        ADD_FAILURE() << "replace returned for " << program;
    }
    const char* passed = ::getenv(HandoverVariable);
    ASSERT_NE(passed, nullptr);
    EXPECT_STREQ(passed, "REG.MESE");
}

}  // namespace
}  // namespace gestiva
