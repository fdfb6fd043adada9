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
    // Piped bytes are the answers to key waits, not keys typed ahead: a
    // poll sees only keys already decoded and never reads.
    std::optional<Key> pollKey() override { return decoder_.next(); }
    // Throws InputExhausted at the end of the input.
    Key waitKey(const TextScreen& screen) override;
    void pause(long) override {}
    void bell() override {}
    bool breakRequested() const override { return false; }
    bool showGraphics(const GraphicsScreen&) override { return false; }
    void shutdown() override {}

private:
    int fd_;
    bool ended_ = false;
    KeyDecoder decoder_;
};

}  // namespace gestiva
