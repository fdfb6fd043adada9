// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the import tests: a fresh folder, the hand-written sample
// statements in tests/import/data, and "importa banca" run in process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/bank_import.h"

namespace gestiva::importer::test {

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string sample(const std::string& name) { return std::string(IMPORT_TEST_DATA "/") + name; }

// The bank file's bytes after its first line, the stamp.
inline std::string withoutStamp(const std::string& bytes) { return bytes.substr(bytes.find('\n') + 1); }

// The moment every import of the tests is stamped with.
inline const DateTime Now{2026, 4, 1, 10, 0, 0};

struct ImportRun {
    int status = -1;
    std::string out, err;
};

// A fresh folder under the temporary directory, removed at the end.
class Folder {
public:
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test and unique to this process and folder: a
        // test may hold several, and the builds' tests may run at once.
        static int made = 0;
        std::string name = std::string("importa-test-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(++made);
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // "importa banca" with these arguments and "--cartella" this folder.
    ImportRun importBank(std::vector<std::string> args) const {
        args.push_back("--cartella");
        args.push_back(path_.string());
        ImportRun run;
        std::ostringstream out, err;
        try {
            ArgumentList list(args);
            run.status = runBankImport(bankImportOptions(list), out, err, Now);
        } catch (const UsageError& e) {
            err << "importa: " << e.message << "\n";
            run.status = ExitUsage;
        }
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    // A statement written into the folder, for the import to read.
    std::string statementFile(const std::string& name, const std::string& bytes) const {
        writeText(path_ / name, bytes);
        return (path_ / name).string();
    }
    std::string account(const std::string& name = "C0012026.ASC") const { return fileText(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace gestiva::importer::test
