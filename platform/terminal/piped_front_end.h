// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end used when standard input is not a terminal: keys are the
// bytes of the input, decoded as a terminal's would be; nothing is drawn
// while the program runs (the runner writes the final screen out).

#include "platform/front_end.h"
#include "platform/terminal/key_decoder.h"

namespace gestiva {

class PipedFrontEnd : public FrontEnd {
public:
    explicit PipedFrontEnd(int inputFd = 0) : fd_(inputFd) {}

    void present(const TextScreen&) override {}
    // A key whose bytes are already in the pipe, without waiting: piped
    // input behaves as keys typed ahead, as a script does.
    std::optional<Key> pollKey() override;
    // Throws InputExhausted at the end of the input.
    Key waitKey(const TextScreen& screen) override;
    void pause(long) override {}
    void bell() override {}
    bool breakRequested() const override { return false; }
    bool showGraphics(const GraphicsScreen&) override { return false; }
    void shutdown() override {}

private:
    // Reads one byte into the decoder; false at the end of the input.
    bool readByte();

    int fd_;
    bool ended_ = false;
    KeyDecoder decoder_;
};

}  // namespace gestiva
