// The graph on a pseudo-terminal: the front end asks the terminal for its
// device attributes, draws a sixel picture when the answer has a 4 and
// braille cells otherwise (also when no answer comes), keeps the picture
// up while it waits for a key, and draws the text screen again after.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"

namespace gestiva {
namespace {

class GraphicsPty {
public:
    GraphicsPty() {
        struct winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        int report[2];
        if (pipe(report) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            childMain(report[1]);
        }
        close(report[1]);
        report_ = report[0];
    }
    ~GraphicsPty() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
        close(report_);
    }
    bool started() const { return pid_ > 0; }
    void type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

    // Reads what the child draws until `wanted` has appeared (or 10 s).
    bool waitForOutput(const std::string& wanted) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output_.find(wanted) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end) return false;
            struct pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0) drain();
        }
        return true;
    }
    // The child's next report, reading its output meanwhile.
    std::string nextReport() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            struct pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, 50) <= 0) continue;
            if (fds[1].revents & POLLIN) drain();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                char c = 0;
                if (read(report_, &c, 1) != 1) return "";
                drain();
                return std::string(1, c);
            }
        }
        return "";
    }
    std::string takeOutput() {
        std::string out;
        out.swap(output_);
        return out;
    }

private:
    [[noreturn]] void childMain(int report) {
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        close(master_);
        setenv("TERM", "xterm-256color", 1);
        try {
            TerminalFrontEnd frontEnd;
            TextScreen screen;
            screen.print("TESTO");
            GraphicsScreen graphics;
            graphics.line(0, 240, 639, 240, 12);
            if (!frontEnd.showGraphics(graphics)) _exit(96);
            (void)!write(report, "G", 1);
            Key key = frontEnd.waitKey(screen);  // the picture stays up
            (void)!write(report, &key.ch, 1);
            frontEnd.leaveGraphics();
            frontEnd.present(screen);
            (void)!write(report, "T", 1);
            frontEnd.waitKey(screen);
            frontEnd.shutdown();
            _exit(0);
        } catch (...) {
            _exit(97);
        }
    }
    void drain() {
        char buffer[65536];
        for (;;) {
            struct pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 0) <= 0) return;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int master_ = -1, slave_ = -1, report_ = -1;
    pid_t pid_ = -1;
    std::string output_;
};

const std::string SixelStart = "\x1bPq\"1;1;640;480";
// On 25 rows a cell is 19.2 pixels high: y = 240 is dot row 2 of cell row
// 12, the braille dots 3 and 6 (U+2824).
const std::string BrailleLineDots = "\xE2\xA0\xA4";

TEST(TerminalGraphics, SixelWhenTheTerminalSaysItCan) {
    GraphicsPty pty;
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitForOutput("\x1b[c"));
    pty.type("q\x1b[?62;4;22c");  // a key typed before the answer
    ASSERT_EQ(pty.nextReport(), "G");
    // The key typed meanwhile is not lost; it ends the picture at once.
    ASSERT_EQ(pty.nextReport(), "q");
    EXPECT_EQ(pty.nextReport(), "T");
    ASSERT_TRUE(pty.waitForOutput("TESTO"));
    std::string shown = pty.takeOutput();
    std::size_t picture = shown.find(SixelStart);
    ASSERT_NE(picture, std::string::npos);
    EXPECT_GT(shown.find("TESTO"), picture);  // the text screen comes back after it
    EXPECT_EQ(shown.find(BrailleLineDots), std::string::npos);
    pty.type("x");
}

TEST(TerminalGraphics, BrailleCellsWithoutSixelOrWithoutAnAnswer) {
    for (const char* answer : {"\x1b[?62;1;6c", ""}) {
        GraphicsPty pty;
        ASSERT_TRUE(pty.started());
        ASSERT_TRUE(pty.waitForOutput("\x1b[c"));
        if (*answer) pty.type(answer);
        ASSERT_EQ(pty.nextReport(), "G") << answer;
        EXPECT_TRUE(pty.waitForOutput(BrailleLineDots)) << answer;
        std::string shown = pty.takeOutput();
        EXPECT_EQ(shown.find(SixelStart), std::string::npos);
        EXPECT_EQ(shown.find("TESTO"), std::string::npos);  // not while the picture is up
        pty.type("k");
        ASSERT_EQ(pty.nextReport(), "k");
        EXPECT_EQ(pty.nextReport(), "T");
        EXPECT_TRUE(pty.waitForOutput("TESTO"));
        pty.type("x");
    }
}

}  // namespace
}  // namespace gestiva
