#include "platform/terminal/piped_front_end.h"

#include <cerrno>

#include <unistd.h>

#include "platform/run_error.h"

namespace gestiva {

Key PipedFrontEnd::waitKey(const TextScreen&) {
    for (;;) {
        if (auto key = decoder_.next()) return *key;
        if (ended_) throw InputExhausted{};
        // One byte at a time: what this program does not read is left in
        // the pipe for a program that replaces it.
        unsigned char byte = 0;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1) {
            decoder_.feed(byte);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ended_ = true;
            decoder_.flush();
        }
    }
}

}  // namespace gestiva
