// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_front_end.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/run_error.h"
#include "platform/screen.h"
#include "platform/terminal/fd_write.h"
#include "platform/terminal/graphics_render.h"
#include "platform/terminal/screen_view.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/terminal_signals.h"

// Last.
#include "platform/terminal/curses_library.h"

namespace gestiva {

namespace {

constexpr int ScreenRows = TextScreen::Rows;
// 80 x 24 is enough: the 25 rows are then shown as screen_view.h tells.
constexpr int NeededRows = TextScreen::Rows - 1;
constexpr int NeededColumns = TextScreen::MaxColumns;
constexpr int EscapeWait_ms = 60;   // a lone Esc: nothing more follows within this time
constexpr int ReportWait_ms = 500;  // the rest of a report the terminal has begun to send
// The device-attributes question is asked at start; a terminal that has not
// answered it by the first graph gets this much longer, and none after.
constexpr int AttributesWait_ms = 150;
constexpr const char* TooSmallMessage = "Allarga il terminale ad almeno 80 x 24";
// The mouse reports only the wheel is wanted for (clicks are dropped), in
// the SGR form where the terminal has it.
constexpr const char* MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* MouseOff = "\x1b[?1006l\x1b[?1000l";

// The text palette (0 black, 1 blue, ... 7 light grey) in curses colour
// numbers; the bright half is the same plus 8.
constexpr std::array<short, 8> CursesColour{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Bytes for the terminal that curses does not know about (queries, sixel
// pictures), after what curses has sent.
void writeToTerminal(std::string_view bytes) {
    std::fflush(stdout);
    writeAll(STDOUT_FILENO, bytes);
}

// The UTF-8 text must reach the terminal as UTF-8 whatever the locale says.
void useUtf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Ctrl-S reaches the program as the STOP key instead of stopping the
// terminal's output: the terminal driver's flow control is turned off.
void takeCtrlS() {
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// What the left half of a wide cell repeats on its right half in 40-column
// mode: lines and blocks run on, everything else is followed by a blank.
char32_t rightHalf(std::uint8_t c) {
    if (c == 0xB0 || c == 0xB1 || c == 0xB2 || (c >= 0xDB && c <= 0xDF)) return cp437ToUnicode(c);
    switch (c) {
        case 0xC4:
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC5:
        case 0xD3:
        case 0xD0:
        case 0xD2:
        case 0xD6:
        case 0xD7:
        case 0xDA:
        case 0xC7: return cp437ToUnicode(0xC4);  // single horizontal line
        case 0xCD:
        case 0xC8:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCE:
        case 0xC6:
        case 0xCF:
        case 0xD1:
        case 0xD4:
        case 0xD5: return cp437ToUnicode(0xCD);  // double horizontal line
        default: return U' ';
    }
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd() {
    if (std::string problem = terminalTypeProblem(); !problem.empty()) throw TerminalUnusable(problem);
    terminal_signals::saveModes(STDIN_FILENO, STDOUT_FILENO);
    useUtf8Locale();
    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr) throw TerminalUnusable("il terminale non si puo' usare");
    active_ = true;
    cbreak();  // keys one by one; Ctrl-C still raises SIGINT
    noecho();
    nonl();
    takeCtrlS();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    typeahead(-1);  // draw whole screens even while keys are waiting
    if (has_colors()) {
        start_color();
        colours_ = true;
        sixteenColours_ = COLORS >= 16;
    }
    if (capability("rmcup", "").empty()) leaveBytes_ = capability("clear", "\x1b[H\x1b[2J");
    terminal_signals::setResetBytes(std::string(MouseOff) + capability("sgr0", "\x1b[0m") +
                                    capability("cnorm", "\x1b[?25h") + capability("rmcup", "\x1b[?1049l") + "\r\n");
    terminal_signals::arm();
    writeToTerminal(MouseOn);
    // Asked now, so that the answer is in long before the first graph.
    writeToTerminal("\x1b[c");
    attributesAsked_ = true;
}

TerminalFrontEnd::~TerminalFrontEnd() { shutdown(); }

void TerminalFrontEnd::shutdown() {
    if (!active_) return;
    suspend();  // the terminal as it was found, unless given back already
    active_ = false;
    delscreen(static_cast<SCREEN*>(terminal_));
    terminal_ = nullptr;
}

void TerminalFrontEnd::suspend() {
    if (!active_ || suspended_) return;
    // An answer still on its way would otherwise be typed at the shell.
    if (attributesAsked_) awaitAttributes(AttributesWait_ms);
    suspended_ = true;
    writeToTerminal(MouseOff);
    curs_set(1);
    endwin();
    terminal_signals::disarm();
    terminal_signals::restoreModes();
    if (!leaveBytes_.empty()) writeToTerminal(leaveBytes_);
}

void TerminalFrontEnd::resume() {
    if (!active_ || !suspended_) return;
    suspended_ = false;
    terminal_signals::arm();
    // The window may have changed size while the other program had it.
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    // The next refresh puts curses' modes back; the whole screen is drawn
    // anew over what the other program left.
    clearok(curscr, TRUE);
    needsFullDraw_ = true;
    drawn_ = false;
    if (shownGraphics_ == nullptr && last_ != nullptr) present(*last_);
    writeToTerminal(MouseOn);
}

bool TerminalFrontEnd::breakRequested() const { return terminal_signals::breakPressed(); }

bool TerminalFrontEnd::showGraphics(const GraphicsScreen& graphics) {
    if (!active_ || inputGone_) return false;
    if (pictureMode_ == PictureMode::Unknown) pictureMode_ = askForSixel() ? PictureMode::Sixel : PictureMode::Cells;
    shownGraphics_ = &graphics;
    drawGraphics();
    return true;
}

void TerminalFrontEnd::leaveGraphics() {
    if (shownGraphics_ == nullptr) return;
    shownGraphics_ = nullptr;
    needsFullDraw_ = true;
    drawn_ = false;
    if (active_) clearok(stdscr, TRUE);  // a sixel picture is not in curses' idea of the screen
}

void TerminalFrontEnd::awaitAttributes(int wait_ms) {
    // Keys typed meanwhile stay in the decoder for the program; an answer
    // that comes later still is read there and dropped.
    if (!attributesAsked_) return;
    attributesAsked_ = false;  // answered now, or this terminal gives none
    auto end = SteadyClock::now() + std::chrono::milliseconds(wait_ms);
    while (decoder_.attributes() == KeyDecoder::Attributes::Unknown && !inputGone_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
        if (left <= 0) break;
        readInput(static_cast<int>(left));
    }
}

bool TerminalFrontEnd::askForSixel() {
    awaitAttributes(AttributesWait_ms);
    return decoder_.attributes() == KeyDecoder::Attributes::Sixel;
}

void TerminalFrontEnd::drawGraphics() {
    const GraphicsScreen& graphics = *shownGraphics_;
    cchar_t black;
    setcchar(&black, L" ", A_NORMAL, colours_ ? pairFor(0, 0) : short{0}, nullptr);
    bkgrndset(&black);
    erase();
    curs_set(0);
    if (pictureMode_ == PictureMode::Sixel) {
        refresh();
        writeToTerminal("\x1b[H" + encodeSixel(graphics));
    } else {
        CellPicture picture = renderCells(graphics, COLS, LINES);
        for (int row = 0; row < picture.rows; ++row)
            for (int column = 0; column < picture.columns; ++column) {
                const PictureCell& cell = picture.at(row, column);
                if (cell.glyph == U' ') continue;
                wchar_t glyph[2] = {static_cast<wchar_t>(cell.glyph), 0};
                attr_t attributes = (cell.colour & 8) && !sixteenColours_ ? A_BOLD : A_NORMAL;
                cchar_t drawn;
                setcchar(&drawn, glyph, attributes, colours_ ? pairFor(cell.colour, 0) : short{0}, nullptr);
                mvadd_wch(row, column, &drawn);
            }
        refresh();
    }
}

void TerminalFrontEnd::bell() {
    if (active_) beep();
}

bool TerminalFrontEnd::tooSmall() const { return LINES < NeededRows || COLS < NeededColumns; }

void TerminalFrontEnd::dropKeysUnseen() {
    // Nothing can be seen: a key is not acted on, the bell says so.
    bool dropped = false;
    while (decoder_.next()) dropped = true;
    if (dropped) beep();
}

short TerminalFrontEnd::pairFor(int fg, int bg) {
    int fgColour = CursesColour[static_cast<std::size_t>(fg & 7)] + ((sixteenColours_ && (fg & 8)) ? 8 : 0);
    int bgColour = CursesColour[static_cast<std::size_t>(bg & 7)] + ((sixteenColours_ && (bg & 8)) ? 8 : 0);
    std::size_t slot = static_cast<std::size_t>(fgColour) * 16 + static_cast<std::size_t>(bgColour);
    if (pairs_[slot] == 0) {
        if (nextPair_ >= COLOR_PAIRS) return 0;  // out of pairs: terminal defaults
        init_pair(nextPair_, static_cast<short>(fgColour), static_cast<short>(bgColour));
        pairs_[slot] = nextPair_++;
    }
    return pairs_[slot];
}

void TerminalFrontEnd::drawTooSmall() {
    bkgdset(' ');
    attrset(A_NORMAL);
    erase();
    int length = static_cast<int>(std::strlen(TooSmallMessage));
    int y = std::max(0, LINES / 2);
    int x = std::max(0, (COLS - length) / 2);
    mvaddnstr(y, x, TooSmallMessage, std::max(0, COLS - x));
    curs_set(0);
    refresh();
}

void TerminalFrontEnd::drawCell(int y, int x, const Cell& cell, int cellWidth) {
    attr_t attributes = A_NORMAL;
    if (cell.fg & 16) attributes |= A_BLINK;
    if ((cell.fg & 8) && !sixteenColours_) attributes |= A_BOLD;
    short pair = colours_ ? pairFor(cell.fg & 15, sixteenColours_ ? cell.bg : (cell.bg & 7)) : short{0};
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
    cchar_t drawn;
    setcchar(&drawn, glyph, attributes, pair, nullptr);
    mvadd_wch(y, x, &drawn);
    if (cellWidth == 2) {
        wchar_t second[2] = {static_cast<wchar_t>(rightHalf(cell.ch)), 0};
        setcchar(&drawn, second, attributes, pair, nullptr);
        mvadd_wch(y, x + 1, &drawn);
    }
}

void TerminalFrontEnd::drawLookBack() {
    // The page of old rows above a marker line on the last row, in the
    // 80-column frame of the screen.
    const int shownRows = std::min(LINES, ScreenRows);
    const ScrollbackPage page = scrollbackPage(history_, *last_, lookBackRows_, shownRows - 1);
    lookBackRows_ = page.back;
    const int top = (LINES - shownRows) / 2;
    const int left = (COLS - NeededColumns) / 2;
    cchar_t frame;
    setcchar(&frame, L" ", A_NORMAL, colours_ ? pairFor(0, 0) : short{0}, nullptr);
    bkgrndset(&frame);
    erase();
    int y = top;
    for (const ScrolledRow& row : page.rows) {
        const int cellWidth = row.columns == 40 ? 2 : 1;
        for (int column = 0; column < row.columns; ++column)
            drawCell(y, left + column * cellWidth, row.cells[static_cast<std::size_t>(column)], cellWidth);
        ++y;
    }
    std::string line = scrollbackMarker(page, NeededColumns);
    line.resize(NeededColumns, ' ');
    attrset(A_REVERSE);
    mvaddnstr(top + shownRows - 1, left, line.c_str(), NeededColumns);
    attrset(A_NORMAL);
    curs_set(0);
    refresh();
    needsFullDraw_ = true;  // the live screen is drawn whole afterwards
}

void TerminalFrontEnd::draw(const TextScreen& screen) {
    if (tooSmall()) {
        drawTooSmall();
        needsFullDraw_ = true;
        return;
    }
    if (lookBackRows_ >= 0) {
        drawLookBack();
        return;
    }
    // The 80 x 25 screen in the middle of a larger terminal, framed by the
    // border colour; on 24 rows, the rows the view chooses.
    const ScreenView view = chooseView(screen, LINES);
    int top = (LINES - view.rows) / 2;
    int left = (COLS - NeededColumns) / 2;
    if (needsFullDraw_ || screen.border() != drawnBorder_) {
        attr_t none = A_NORMAL;
        cchar_t frame;
        setcchar(&frame, L" ", none, colours_ ? pairFor(0, screen.border()) : short{0}, nullptr);
        bkgrndset(&frame);
        erase();
        needsFullDraw_ = false;
        drawnBorder_ = screen.border();
    }
    int cellWidth = screen.columns() == 40 ? 2 : 1;
    for (int shownRow = 1; shownRow <= view.rows; ++shownRow) {
        const int row = view.screenRow[static_cast<std::size_t>(shownRow - 1)];
        for (int column = 1; column <= screen.columns(); ++column)
            drawCell(top + shownRow - 1, left + (column - 1) * cellWidth, screen.cell(row, column), cellWidth);
    }
    int cursorColumn = std::clamp(screen.cursorColumn(), 1, screen.columns());
    int cursorRow = std::max(1, view.terminalRow(std::clamp(screen.cursorRow(), 1, ScreenRows)));
    move(top + cursorRow - 1, left + (cursorColumn - 1) * cellWidth);
    curs_set(screen.cursorVisible() ? 1 : 0);
    refresh();
}

void TerminalFrontEnd::present(const TextScreen& screen) {
    last_ = &screen;
    if (!active_ || suspended_) return;
    handleResize();
    if (shownGraphics_ != nullptr) return;  // the picture stays up until leaveGraphics()
    bool same = drawn_ && !needsFullDraw_ && screen.generation() == drawnGeneration_ &&
                screen.border() == drawnBorder_ && screen.cursorRow() == drawnRow_ &&
                screen.cursorColumn() == drawnColumn_ && screen.cursorVisible() == drawnCursorVisible_;
    if (same) return;
    draw(screen);
    drawn_ = true;
    drawnGeneration_ = screen.generation();
    drawnRow_ = screen.cursorRow();
    drawnColumn_ = screen.cursorColumn();
    drawnCursorVisible_ = screen.cursorVisible();
}

void TerminalFrontEnd::handleResize() {
    if (!terminal_signals::takeResize() || !active_) return;
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    needsFullDraw_ = true;
    if (shownGraphics_ != nullptr) {
        drawGraphics();
        return;
    }
    if (last_ != nullptr) {
        drawn_ = false;
        present(*last_);
    }
}

bool TerminalFrontEnd::readInput(int timeout_ms) {
    if (inputGone_) return false;
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
    int ready = ::poll(watched, 2, timeout_ms);
    if (ready <= 0) return true;  // timeout, or a signal (the caller looks at the flags)
    if (watched[1].revents & POLLIN) terminal_signals::drainWake();
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return true;
    unsigned char bytes[64];
    ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
        for (ssize_t i = 0; i < n; ++i) decoder_.feed(bytes[i]);
        lastByte_ = SteadyClock::now();
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    inputGone_ = true;  // the terminal hung up
    decoder_.flush();
    return false;
}

void TerminalFrontEnd::settleEscape() {
    const int wait_ms = decoder_.holdingReport() ? ReportWait_ms : EscapeWait_ms;
    if (decoder_.midSequence() && SteadyClock::now() - lastByte_ >= std::chrono::milliseconds(wait_ms))
        decoder_.flush();
}

std::optional<Key> TerminalFrontEnd::pollKey() {
    if (breakRequested()) return Key{KeyCode::Break, 0};
    handleResize();
    readInput(0);
    settleEscape();
    if (tooSmall()) {
        dropKeysUnseen();
        return std::nullopt;
    }
    attendToHoldKeys(HoldKeys::Next);
    return decoder_.next();
}

Key TerminalFrontEnd::waitKey(const TextScreen& screen) {
    present(screen);
    for (;;) {
        if (breakRequested()) return Key{KeyCode::Break, 0};
        handleResize();
        if (tooSmall()) {
            if (last_ != nullptr) present(*last_);
            dropKeysUnseen();
        } else {
            attendToHoldKeys(HoldKeys::Waiting);
            if (breakRequested()) return Key{KeyCode::Break, 0};
            if (auto key = decoder_.next()) return *key;
        }
        if (inputGone_) {
            if (auto key = decoder_.next()) return *key;
            throw InputExhausted{};
        }
        waitForInput();
    }
}

namespace {
// How long one count of a busy pause lasts.
constexpr long MicrosecondsPerCount = 500;

bool isLookBackKey(const Key& key) { return key.code == KeyCode::ScrollBack || key.code == KeyCode::ScrollForward; }
}  // namespace

void TerminalFrontEnd::waitForInput() {
    readInput(decoder_.midSequence() ? EscapeWait_ms : -1);
    settleEscape();
    handleResize();
}

void TerminalFrontEnd::attendToHoldKeys(HoldKeys which) {
    while (!breakRequested() && !inputGone_ && last_ != nullptr && shownGraphics_ == nullptr) {
        std::size_t at = 0;
        if (which == HoldKeys::Anywhere)
            while (at < decoder_.queued() && decoder_.queuedAt(at).code != KeyCode::Stop &&
                   !isLookBackKey(decoder_.queuedAt(at)))
                ++at;
        if (at == decoder_.queued()) return;
        const KeyCode code = decoder_.queuedAt(at).code;
        if (code != KeyCode::Stop && !isLookBackKey(decoder_.queuedAt(at))) return;
        decoder_.dropQueued(at);
        if (code == KeyCode::Stop && which == HoldKeys::Waiting) continue;  // nothing is being shown: no hold
        if (code == KeyCode::Stop)
            holdOutput(at);
        else if (code == KeyCode::ScrollBack)
            lookBack(at);
        // Shift-PgDn on the live screen: there is nothing further down.
    }
}

void TerminalFrontEnd::holdOutput(std::size_t at) {
    // Held: the keys typed before the STOP key stay for the program; the
    // first one after it resumes and is thrown away. Shift-PgUp meanwhile
    // looks back, and the key that ends the look resumes.
    while (!breakRequested() && !inputGone_ && decoder_.queued() <= at) waitForInput();
    if (decoder_.queued() <= at) return;
    if (decoder_.queuedAt(at).code == KeyCode::ScrollBack) {
        decoder_.dropQueued(at);
        lookBack(at);
        if (decoder_.queued() <= at) return;
    }
    decoder_.dropQueued(at);
}

void TerminalFrontEnd::lookBack(std::size_t at) {
    const auto pageRows = [] { return std::min(LINES, ScreenRows) - 1; };
    lookBackRows_ = pageRows();
    draw(*last_);
    for (;;) {
        while (!breakRequested() && !inputGone_ && decoder_.queued() <= at) waitForInput();
        if (decoder_.queued() <= at) break;
        const KeyCode code = decoder_.queuedAt(at).code;
        if (code == KeyCode::ScrollBack) {
            decoder_.dropQueued(at);
            lookBackRows_ += pageRows();
        } else if (code == KeyCode::ScrollForward) {
            decoder_.dropQueued(at);
            if (lookBackRows_ - pageRows() <= 0) break;  // down to the live screen
            lookBackRows_ -= pageRows();
        } else if (code == KeyCode::Stop) {
            decoder_.dropQueued(at);
            continue;
        } else {
            break;  // any other key: back to the live screen, where it is taken as usual
        }
        draw(*last_);
    }
    lookBackRows_ = -1;
    needsFullDraw_ = true;
    drawn_ = false;
    present(*last_);
}

void TerminalFrontEnd::scrolled(const TextScreen& screen) {
    if (!active_ || shownGraphics_ != nullptr || inputGone_) return;
    ScrolledRow gone;
    gone.cells = screen.scrolledOffRow();
    gone.columns = screen.columns();
    history_.add(gone);
    present(screen);
    // Nothing scrolls past a terminal too small to show it.
    while (tooSmall() && !breakRequested() && !inputGone_) {
        waitForInput();
        dropKeysUnseen();
        present(screen);
    }
    // Show the row for a moment, reading what is typed meanwhile.
    auto end = SteadyClock::now() + scrollPace_;
    readInput(0);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
        if (left <= 0 || breakRequested() || !readInput(static_cast<int>(left))) break;
    }
    settleEscape();
    attendToHoldKeys(HoldKeys::Anywhere);
}

void TerminalFrontEnd::pause(long count) {
    if (count <= 0) return;
    if (last_ != nullptr) present(*last_);
    auto end = SteadyClock::now() + std::chrono::microseconds(count * MicrosecondsPerCount);
    while (!breakRequested()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
        if (left <= 0) break;
        int timeout_ms = static_cast<int>(std::min<long long>(left, decoder_.midSequence() ? EscapeWait_ms : left));
        if (!readInput(timeout_ms)) {
            // No terminal to read from: just let the time pass.
            ::usleep(static_cast<useconds_t>(left * 1000));
            break;
        }
        settleEscape();
        handleResize();
        // The STOP key holds here too (the pause goes on after it).
        if (!tooSmall()) attendToHoldKeys(HoldKeys::Anywhere);
    }
}

}  // namespace gestiva
