// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/piped_front_end.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "platform/run_error.h"

namespace gestiva {

bool PipedFrontEnd::readByte() {
    // One byte at a time: what this program does not read is left in the
    // pipe for a program that replaces it.
    for (;;) {
        unsigned char byte = 0;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1) {
            decoder_.feed(byte);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        ended_ = true;
        decoder_.flush();
        return false;
    }
}

std::optional<Key> PipedFrontEnd::pollKey() {
    // Piped bytes carry no timing: every one of them is an answer to a
    // prompt the program will show, never a key pressed while it works. A
    // poll finds nothing, so a short polling window (the bank's menu) does
    // not swallow the next answer.
    return std::nullopt;
}

Key PipedFrontEnd::waitKey(const TextScreen&) {
    for (;;) {
        if (auto key = decoder_.next()) return *key;
        if (ended_) throw InputExhausted{};
        readByte();
    }
}

}  // namespace gestiva
