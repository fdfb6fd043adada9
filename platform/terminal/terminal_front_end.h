// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end of a real terminal, drawn with ncursesw. It is the only
// code that talks to curses; keys are read as raw bytes and decoded by
// KeyDecoder, so no curses key code leaves this file pair.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/front_end.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/scrollback.h"

namespace gestiva {

// The terminal named by TERM cannot be used; the message (Italian) names
// it and says what to set.
struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalFrontEnd : public FrontEnd {
public:
    // Takes over the terminal on standard input and output. Throws
    // TerminalUnusable when the terminal cannot be used.
    TerminalFrontEnd();
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    void present(const TextScreen& screen) override;
    std::optional<Key> pollKey() override;
    Key waitKey(const TextScreen& screen) override;
    // Waits count / 2 milliseconds (1000 is half a second, long enough to
    // read a short message, short enough not to slow the menus); the
    // screen stays up to date and keys typed meanwhile are kept.
    void pause(long count) override;
    // Keeps the row that went off the top and shows each scrolled row for
    // a moment; after the STOP key (Ctrl-S, Pause) holds until the next
    // key, which is thrown away; in a terminal too small to show the screen
    // holds until it is large again.
    void scrolled(const TextScreen& screen) override;
    // How long each scrolled row is shown (0: not at all).
    void setScrollPace(std::chrono::milliseconds pace) { scrollPace_ = pace; }
    void bell() override;
    bool breakRequested() const override;
    // Shows the picture as sixels when the terminal says it can, otherwise
    // as braille cells; the text screen is not drawn until leaveGraphics().
    bool showGraphics(const GraphicsScreen& graphics) override;
    void leaveGraphics() override;
    // The terminal as it was found, for another program, and back.
    void suspend() override;
    void resume() override;
    void shutdown() override;

private:
    using SteadyClock = std::chrono::steady_clock;

    // Reads what the terminal sent within `timeout_ms` (-1: no limit) into
    // the decoder. Returns false when the terminal has gone away.
    bool readInput(int timeout_ms);
    // Turns a lone Esc into a key once nothing has followed it for a while.
    void settleEscape();
    void handleResize();
    // Reads input for at most `wait_ms` while the answer to the
    // device-attributes question asked at start is still out.
    void awaitAttributes(int wait_ms);
    // True when the terminal answered that it shows sixel pictures (a
    // short, bounded wait when the answer has not come yet).
    bool askForSixel();
    // Throws away, with a bell, the keys typed while the terminal is too
    // small to show the screen.
    void dropKeysUnseen();
    void drawGraphics();
    // Reads input until something comes (the keys, a resize, a signal).
    void waitForInput();
    // The STOP key and Shift-PgUp among the keys typed: the hold of the
    // output until the next key, and the look back at the rows that
    // scrolled away. While output goes on (a scroll, a pause) they are
    // found anywhere among the keys typed ahead, the keys before them kept
    // for the program; when the program asks for a key, only as the next
    // key, and a STOP key while it waits holds nothing.
    enum class HoldKeys { Anywhere, Next, Waiting };
    void attendToHoldKeys(HoldKeys which);
    void holdOutput(std::size_t at);
    // Pages of old rows, from Shift-PgUp until a key other than Shift-PgUp
    // and Shift-PgDn, which is left in the queue at `at`.
    void lookBack(std::size_t at);
    void drawLookBack();
    void drawCell(int y, int x, const Cell& cell, int cellWidth);
    bool tooSmall() const;
    void draw(const TextScreen& screen);
    void drawTooSmall();
    short pairFor(int fg, int bg);

    void* terminal_ = nullptr;  // the curses SCREEN
    // Sent after curses has let the terminal go: clears a terminal that has
    // no alternate screen (the Linux console), where the program's last
    // frame would otherwise stay under the next prompt.
    std::string leaveBytes_;
    bool active_ = false;
    bool suspended_ = false;  // another program has the terminal
    enum class PictureMode { Unknown, Sixel, Cells };
    PictureMode pictureMode_ = PictureMode::Unknown;
    const GraphicsScreen* shownGraphics_ = nullptr;  // the picture up instead of the text screen
    bool inputGone_ = false;
    bool attributesAsked_ = false;  // the device-attributes answer is still out
    bool sixteenColours_ = false;
    bool colours_ = false;
    const TextScreen* last_ = nullptr;
    std::uint64_t drawnGeneration_ = 0;
    bool drawn_ = false;
    int drawnRow_ = 0, drawnColumn_ = 0;
    bool drawnCursorVisible_ = false;
    int drawnBorder_ = -1;
    bool needsFullDraw_ = true;
    KeyDecoder decoder_;
    Scrollback history_;
    int lookBackRows_ = -1;  // rows back from the live screen's end while looking back, -1 otherwise
    std::chrono::milliseconds scrollPace_{5};
    SteadyClock::time_point lastByte_{};
    std::array<short, 256> pairs_{};  // colour pair of each (fg, bg), 0 = not made yet
    short nextPair_ = 1;
};

}  // namespace gestiva
