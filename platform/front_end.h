// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a front end gives the machine: keys in, the screen out. The
// terminal front end, the piped-input front end and the scripted front end
// of the tests implement it.

#include <optional>

#include "platform/keys.h"

namespace gestiva {

class TextScreen;
class GraphicsScreen;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Shows the current screen model (the machine calls it before it waits).
    virtual void present(const TextScreen& screen) = 0;

    // A key if one is waiting, without waiting.
    virtual std::optional<Key> pollKey() = 0;

    // Waits for the next key. Throws InputExhausted when the input has run
    // out (end of a script or of piped input).
    virtual Key waitKey(const TextScreen& screen) = 0;

    // The text rows have just scrolled up by one row. A front end on a
    // real terminal shows the scrolling output there, and when the STOP key
    // (Ctrl-S, Pause) has been pressed it holds it until the next key, which
    // is taken and thrown away.
    virtual void scrolled(const TextScreen& screen) { (void)screen; }

    // A busy pause of the given count (1000 is a fraction of a second).
    virtual void pause(long count) = 0;

    // The bell.
    virtual void bell() = 0;

    // True once the keyboard break has been pressed (Ctrl-C); the machine
    // ends the program at its next output.
    virtual bool breakRequested() const = 0;

    // Shows the graphics screen until the machine goes back to text mode.
    // Returns false when this front end can show no picture at all.
    virtual bool showGraphics(const GraphicsScreen& graphics) = 0;

    // The machine is back in text mode: the text screen is shown again at
    // the next present().
    virtual void leaveGraphics() {}

    // Gives the terminal to another program that runs until it ends
    // (suspend), and takes it back after it (resume), drawing the whole
    // screen again at the next present().
    virtual void suspend() {}
    virtual void resume() {}

    // Gives the terminal back before the process ends; the front end is not
    // used after it.
    virtual void shutdown() = 0;
};

}  // namespace gestiva
