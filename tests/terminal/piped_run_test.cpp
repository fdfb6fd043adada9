// SPDX-License-Identifier: GPL-3.0-or-later
// The runner and the piped-input front end, seen from outside: the layer's
// demo program is run with its keys written into a pipe.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh working folder with a drive folder A beside it.
class PipedRun : public testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "gestiva-piped-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root_ = templ;
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "a");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs the demo in the working folder with `input` on its standard
    // input; `env` adds NAME=value settings.
    Outcome run(const std::string& input, const std::vector<std::string>& env = {}) {
        fs::path out = root_ / "out", err = root_ / "err";
        int keys[2];
        if (pipe(keys) != 0) return {};
        pid_t pid = fork();
        if (pid == 0) {
            int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (outFd < 0 || errFd < 0 || chdir((root_ / "cwd").c_str()) != 0) _exit(99);
            close(keys[1]);
            dup2(keys[0], 0);
            dup2(outFd, 1);
            dup2(errFd, 2);
            unsetenv("GESTIVA_PRINTER");
            for (char d = 'A'; d <= 'F'; ++d) unsetenv((std::string("GESTIVA_DRIVE_") + d).c_str());
            for (const auto& setting : env) putenv(const_cast<char*>(setting.c_str()));
            execl(LAYER_DEMO_PATH, LAYER_DEMO_PATH, static_cast<char*>(nullptr));
            _exit(98);
        }
        close(keys[0]);
        (void)!write(keys[1], input.data(), input.size());  // far less than a pipe holds
        close(keys[1]);
        Outcome o;
        int status = 0;
        waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        o.out = slurp(out);
        o.err = slurp(err);
        return o;
    }

    fs::path root_;
};

// The final screen as UTF-8 lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> rows;
    std::string row;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row += c;
        }
    }
    return rows;
}

TEST_F(PipedRun, KeysComeFromTheInputAndTheFinalScreenIsWrittenOut) {
    // Typed text, Enter as CR, F1 as xterm sends it, a UTF-8 letter; then
    // the input runs out while a key is awaited: a quiet end.
    Outcome o = run("ciao\r\x1bOP\xc3\xa8");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.err, "");
    auto rows = lines(o.out);
    ASSERT_EQ(rows.size(), 25u) << o.out;
    EXPECT_EQ(rows[0], " PROVA DEL LIVELLO MACCHINA");
    EXPECT_EQ(rows[1], "C'\u00e8 qualcosa: \u2500\u2500\u2500 \u2588\u2592 \u2554\u2550\u2557");
    EXPECT_EQ(rows[3], "ciao");
    EXPECT_EQ(rows[4], "F1-OK\u00e8");
    EXPECT_NE(rows[24].find("1F1-OK"), std::string::npos) << rows[24];
}

TEST_F(PipedRun, EveryWayOutHasItsExitCode) {
    struct Case {
        std::string input;
        int exitCode;
        std::string onScreen;  // a text the final screen must hold
    };
    const std::vector<Case> cases = {
        {"x!", 1, "Errore n. 53"},  // a failure no error screen took: final report
        {"x#", 3, "x"},             // the program's own end code
        {"ab\x03"
         "cd",
         130, "ab"},      // the keyboard break ends it at once
        {"x$", 70, "x"},  // a fault of the program
    };
    for (const auto& c : cases) {
        Outcome o = run(c.input);
        EXPECT_EQ(o.exitCode, c.exitCode) << testing::PrintToString(c.input);
        EXPECT_NE(o.out.find(c.onScreen), std::string::npos) << o.out;
        if (c.exitCode == 70)
            EXPECT_NE(o.err.find("guasto di prova"), std::string::npos) << o.err;
        else
            EXPECT_EQ(o.err, "") << testing::PrintToString(c.input);
    }
    EXPECT_EQ(run("ab\x03"
                  "cd")
                  .out.find("cd"),
              std::string::npos);  // nothing after the break
}

TEST_F(PipedRun, DrivesAndPrinterComeFromTheSettings) {
    Outcome o = run("&%%", {"GESTIVA_DRIVE_A=" + (root_ / "a").string()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(slurp(root_ / "a" / "PROVA.TXT"), "PROVA\r\n");
    EXPECT_EQ(slurp(root_ / "cwd" / "LPT1.PRN"), "PROVA STAMPA\r\nPROVA STAMPA\r\n");

    o = run("%", {"GESTIVA_PRINTER=" + (root_ / "other.prn").string()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(slurp(root_ / "other.prn"), "PROVA STAMPA\r\n");

    // Without a mapping, drive A: is not there: failure 68 with no error
    // screen to take it.
    o = run("&");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("Errore n. 68"), std::string::npos) << o.out;
}

}  // namespace
