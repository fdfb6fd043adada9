// SPDX-License-Identifier: GPL-3.0-or-later
// Signals on a real terminal. Every signal whose default ends the process
// ends it with the terminal given back and no temporary file of a save
// left behind; SIGPIPE and SIGXFSZ end nothing, so a write beyond the
// file-size limit fails as a write (disk full, 61) and the program goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/disk.h"
#include "platform/run_error.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"
#include "platform/terminal/terminal_signals.h"
#include "tests/support/pty_child.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;
using test_support::PtyChild;

bool lineModes(int fd) {
    struct termios modes;
    if (tcgetattr(fd, &modes) != 0) return false;
    return (modes.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// The terminal was given back: the normal screen and a visible cursor
// after everything else that was drawn.
void expectTerminalGivenBack(const PtyChild& child, const std::string& what) {
    EXPECT_TRUE(lineModes(child.slave())) << what;
    const std::string& out = child.output();
    const std::size_t left = out.rfind("\x1b[?1049l");
    EXPECT_NE(left, std::string::npos) << what << ": the alternate screen was not left";
    const std::size_t shown = out.rfind("\x1b[?25h");
    const std::size_t hidden = out.rfind("\x1b[?25l");
    EXPECT_TRUE(shown != std::string::npos && (hidden == std::string::npos || shown > hidden))
        << what << ": the cursor stays hidden";
}

class SignalsTest : public ::testing::Test {
protected:
    SignalsTest() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-signals-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    ~SignalsTest() override { fs::remove_all(folder_); }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path folder_;
};

// The program as a save leaves it while it waits for a key: the process
// handlers armed, the terminal taken, a file half written. Reports "R"
// when it waits, "F" followed by the failure number's byte after a key
// asked it to write past the file-size limit.
void holdAHalfWrittenSave(const fs::path& folder, int report) {
    terminal_signals::armProcess();
    TerminalFrontEnd frontEnd;
    TextScreen screen;
    screen.print("SALVA FILE MENSILE");
    DiskConfig config;
    config.currentDir = folder;
    Disk disk(config);
    auto writer = disk.createFile("CA992M03.CCA");
    writer->write(std::string(1 << 20, 'x'));
    for (;;) {
        (void)!write(report, "R", 1);
        const Key key = frontEnd.waitKey(screen);
        if (key.code != KeyCode::Char || key.ch != 'w') continue;
        // A second save under a file-size limit of 4 KB.
        struct rlimit limit {
            4096, 4096
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        char number = 0;
        try {
            auto limited = disk.createFile("CA992M04.CCA");
            limited->write(std::string(64 << 10, 'y'));
            limited->commit();
        } catch (const RunError& e) {
            number = static_cast<char>(e.number());
        }
        char answer[2] = {'F', number};
        (void)!write(report, answer, 2);
    }
}

TEST_F(SignalsTest, EverySignalThatEndsTheProcessGivesTheTerminalBackAndRemovesTheTemporaryFile) {
    const int signals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,  SIGTERM, SIGHUP,
                           SIGQUIT, SIGIO,   SIGPWR,  SIGTRAP, SIGSYS,    SIGRTMIN, SIGRTMAX};
    for (int sig : signals) {
        const std::string what = strsignal(sig);
        PtyChild child([this](int report) { holdAHalfWrittenSave(folder_, report); });
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.nextReport(), 'R') << what;
        ASSERT_EQ(entries().size(), 1u) << what << ": the save's temporary file is there while it writes";
        kill(child.pid(), sig);
        const int status = child.finish();
        ASSERT_TRUE(WIFSIGNALED(status)) << what << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig) << what;
        expectTerminalGivenBack(child, what);
        EXPECT_EQ(entries(), std::vector<std::string>{}) << what;
    }
}

TEST_F(SignalsTest, BrokenPipeAndFileSizeLimitEndNothingAndTheWriteFailsAsDiskFull) {
    PtyChild child([this](int report) { holdAHalfWrittenSave(folder_, report); });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    kill(child.pid(), SIGPIPE);
    kill(child.pid(), SIGXFSZ);
    child.type("w");
    EXPECT_EQ(child.nextReport(), 'F');
    EXPECT_EQ(child.nextReport(), static_cast<char>(err::DiskFull));
    EXPECT_EQ(child.nextReport(), 'R');
    // Only the first save's temporary file: the failed one left nothing.
    const std::vector<std::string> names = entries();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(".CA992M03.CCA.", 0), 0u) << names[0];
    kill(child.pid(), SIGTERM);
    const int status = child.finish();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    expectTerminalGivenBack(child, "SIGTERM after the failed write");
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

#ifdef REGMESE_PATH

// The ledger itself on the pseudo-terminal, in a folder of its own.
class LedgerOnTerminal : public SignalsTest {
protected:
    LedgerOnTerminal() {
        std::ofstream(folder_ / "GEN.ASC", std::ios::binary)
            << " 300           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
               "E\r\nStipendio. . . . . .\r\nRegali . . . . . . .\r\nU\r\n"
               "Affitto. . . . . . .\r\nSpesa. . . . . . . .\r\nAuto . . . . . . . .\r\n";
        // A month of 300 operations, some 20 KB.
        std::string month;
        for (int i = 0; i < 8; ++i) month += " 0 \r";
        month += " 0 \r\n";
        for (int k = 0; k < 3; ++k) month += " 0 \r 0 \r 0 \r 0 \r\n";
        month += " 1000 \r\n";
        for (int n = 0; n < 300; ++n)
            month += " 1 \r 1 \rStipendio del mese, acconto\r 1 \r " + std::to_string(1001 + n) + " \r\n";
        std::ofstream(folder_ / "CA992M03.CCA", std::ios::binary) << month;
    }

    // Starts the ledger in the folder, under a file-size limit when one is
    // given.
    std::unique_ptr<PtyChild> start(rlim_t fileSizeLimit = RLIM_INFINITY) {
        const fs::path folder = folder_;
        return std::make_unique<PtyChild>([folder, fileSizeLimit](int) {
            if (chdir(folder.c_str()) != 0) _exit(98);
            struct rlimit limit {
                fileSizeLimit, fileSizeLimit
            };
            setrlimit(RLIMIT_FSIZE, &limit);
            execl(REGMESE_PATH, "regmese", static_cast<char*>(nullptr));
            _exit(99);
        });
    }

    // Types `keys` once `prompt` has been drawn.
    static void answer(PtyChild& child, const std::string& prompt, const std::string& keys) {
        ASSERT_TRUE(child.waitForOutput(prompt)) << "no \"" << prompt << "\" in:\n" << child.output();
        child.takeOutput();
        child.type(keys);
    }
};

TEST_F(LedgerOnTerminal, SignalsDuringADialogueEndItWithTheTerminalGivenBack) {
    for (int sig : {SIGUSR1, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGTERM, SIGHUP}) {
        const std::string what = strsignal(sig);
        auto child = start();
        ASSERT_TRUE(child->started());
        answer(*child, "Max operaz. per mese", "1");
        ASSERT_TRUE(child->waitForOutput("IMMISSIONI OPERAZIONI MENSILI")) << what;
        kill(child->pid(), sig);
        const int status = child->finish();
        ASSERT_TRUE(WIFSIGNALED(status)) << what << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig) << what;
        expectTerminalGivenBack(*child, what);
        EXPECT_EQ(entries().size(), 2u) << what;  // the chart and the month, nothing else
    }
}

TEST_F(LedgerOnTerminal, SaveBeyondTheFileSizeLimitShowsDiskFullAndLeavesNothing) {
    auto child = start(8192);
    ASSERT_TRUE(child->started());
    answer(*child, "Max operaz. per mese", "1");
    answer(*child, "CARICA OPERAZIONI MENSILI", "6");
    answer(*child, "dispositivo", "\r");
    answer(*child, "Mese (numero)", "3\r");
    answer(*child, "Anno (3 cfr)", "992\r");
    answer(*child, "SALVA OPERAZIONI MENSILI", "5");
    answer(*child, "Posso salvarlo", "n");
    answer(*child, "Mese (numero)", "4\r");
    answer(*child, "Anno (3 cfr)", "992\r");
    answer(*child, "dispositivo", "\r");
    ASSERT_TRUE(child->waitForOutput("Sul dischetto non c'e' piu' spazio libero")) << child->output();
    EXPECT_EQ(waitpid(child->pid(), nullptr, WNOHANG), 0) << "the ledger did not survive the limit";
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CA992M03.CCA", "GEN.ASC"}));
    child->type("\x1bOR");  // F3: end
    const int status = child->finish();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    expectTerminalGivenBack(*child, "F3 after the failed save");
}

#endif

}  // namespace
}  // namespace gestiva
