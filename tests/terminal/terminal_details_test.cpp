// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end on a pseudo-terminal: capability strings go out
// without padding marks, an unusable TERM gets an Italian message, the
// device-attributes answer neither holds the first graph nor becomes keys,
// keys typed while the terminal is too small are dropped with a bell, and
// the STOP key holds scrolling output until the next key.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_front_end.h"
#include "tests/support/pty_child.h"

namespace gestiva {
namespace {

using test_support::PtyChild;

void report(int fd, char c) { (void)!write(fd, &c, 1); }

// Reports each key's character (or '#' for another key) after 'R'.
void echoKeys(TerminalFrontEnd& frontEnd, TextScreen& screen, int fd) {
    for (;;) {
        report(fd, 'R');
        Key key = frontEnd.waitKey(screen);
        if (key.isChar('.')) break;
        report(fd, key.isChar() ? static_cast<char>(key.ch) : '#');
    }
    frontEnd.shutdown();
    report(fd, 'E');
}

void resize(PtyChild& child, unsigned short rows, unsigned short columns) {
    struct winsize size {};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(child.slave(), TIOCSWINSZ, &size);
    kill(child.pid(), SIGWINCH);
}

TEST(TerminalDetails, Vt100GetsNoPaddingMarks) {
    PtyChild child([](int fd) {
        setenv("TERM", "vt100", 1);
        TerminalFrontEnd frontEnd;
        TextScreen screen;
        screen.print("PRONTO");
        echoKeys(frontEnd, screen, fd);
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    child.type(".");
    EXPECT_EQ(child.nextReport(), 'E');
    child.finish();
    EXPECT_NE(child.output().find("PRONTO"), std::string::npos);
    EXPECT_EQ(child.output().find("$<"), std::string::npos) << testing::PrintToString(child.output());
}

TEST(TerminalDetails, UnusableTermGetsAnItalianMessageNamingIt) {
    const struct {
        const char* term;  // nullptr: not set
        const char* wanted;
    } cases[] = {
        {"terminale-che-non-esiste",
         "il terminale \"terminale-che-non-esiste\" (TERM=terminale-che-non-esiste) non e' conosciuto"},
        {"dumb", "il terminale \"dumb\" (TERM=dumb) non sa posizionare il cursore"},
        {nullptr, "la variabile TERM non e' impostata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "unset");
        const std::string wanted = c.wanted;
        const char* term = c.term;
        PtyChild child([term, wanted](int fd) {
            if (term)
                setenv("TERM", term, 1);
            else
                unsetenv("TERM");
            try {
                TerminalFrontEnd frontEnd;
                report(fd, 'U');  // used after all
            } catch (const TerminalUnusable& e) {
                const std::string message = e.what();
                const bool good =
                    message.find(wanted) != std::string::npos && message.find("Imposta TERM") != std::string::npos;
                report(fd, good ? 'M' : 'X');
            }
        });
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.nextReport(), 'M');
        child.finish();
    }
}

TEST(TerminalDetails, DeviceAttributesNeitherHoldTheGraphNorBecomeKeys) {
    PtyChild child([](int fd) {
        TerminalFrontEnd frontEnd;
        TextScreen screen;
        GraphicsScreen graphics;
        report(fd, 'R');
        // This terminal never answers: the first graph comes without a
        // second's wait, drawn in cells.
        const auto start = std::chrono::steady_clock::now();
        frontEnd.showGraphics(graphics);
        const auto waited = std::chrono::steady_clock::now() - start;
        report(fd, waited < std::chrono::milliseconds(900) ? 'G' : 'S');
        Key key = frontEnd.waitKey(screen);
        frontEnd.leaveGraphics();
        report(fd, key.isChar() ? static_cast<char>(key.ch) : '#');
        frontEnd.shutdown();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    EXPECT_NE(child.output().find("\x1b[c"), std::string::npos) << "the question is asked at start";
    EXPECT_EQ(child.nextReport(), 'G');
    // The answer comes late, then a key: only the key is a key.
    child.type("\x1b[?62;4;22c");
    child.type("x");
    EXPECT_EQ(child.nextReport(), 'x');
    child.finish();
}

TEST(TerminalDetails, KeysTypedWhileTooSmallAreDroppedWithABell) {
    PtyChild child([](int fd) {
        TerminalFrontEnd frontEnd;
        TextScreen screen;
        screen.print("PRONTO");
        echoKeys(frontEnd, screen, fd);
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    // 80 x 24 is a working size.
    resize(child, 24, 80);
    child.type("a");
    EXPECT_EQ(child.nextReport(), 'a');
    ASSERT_EQ(child.nextReport(), 'R');
    // Below it: the message; a key is not acted on, the bell rings.
    resize(child, 23, 80);
    ASSERT_TRUE(child.waitForOutput("Allarga il terminale ad almeno 80 x 24"));
    child.takeOutput();
    child.type("b");
    ASSERT_TRUE(child.waitForOutput("\x07"));
    resize(child, 24, 80);
    ASSERT_TRUE(child.waitForOutput("PRONTO"));
    child.type("c.");
    EXPECT_EQ(child.nextReport(), 'c');
    ASSERT_EQ(child.nextReport(), 'R');
    EXPECT_EQ(child.nextReport(), 'E');
    child.finish();
}

TEST(TerminalDetails, StopKeyHoldsScrollingOutputUntilTheNextKey) {
    PtyChild child([](int fd) {
        TerminalFrontEnd frontEnd;
        TextScreen screen;
        screen.setScrollHook([&] { frontEnd.scrolled(screen); });
        report(fd, 'R');
        (void)frontEnd.waitKey(screen);  // "g": go
        for (int i = 1; i <= 40; ++i) screen.printLine("RIGA " + std::to_string(i));
        report(fd, 'D');
        Key key = frontEnd.waitKey(screen);
        report(fd, key.isChar() ? static_cast<char>(key.ch) : '#');
        frontEnd.shutdown();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 'R');
    child.type("g\x13");  // Ctrl-S right after the go: held at the first scroll
    ASSERT_TRUE(child.waitForOutput("RIGA 25"));
    // "q" resumes and is thrown away; "k" is the next key the program reads.
    child.type("q");
    EXPECT_EQ(child.nextReport(), 'D');
    child.type("k");
    EXPECT_EQ(child.nextReport(), 'k');
    child.finish();
    EXPECT_NE(child.output().find("RIGA 40"), std::string::npos);
}

}  // namespace
}  // namespace gestiva
