#pragma once
// Turns the bytes a terminal (or a pipe) sends into the suite's keys:
// escape sequences of the function keys, arrows and editing keys in their
// xterm, vt100 and Linux console forms, control bytes, and UTF-8
// characters converted to code page 437. Bytes can arrive one at a time;
// a sequence is held until it is complete or flush() says no more is
// coming (which is how a lone Esc is told from the start of a sequence).

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace gestiva {

class KeyDecoder {
public:
    void feed(std::uint8_t byte);
    void feed(std::string_view bytes);

    // No more bytes are coming for now (a timeout, or the end of input):
    // what is held becomes keys. A lone ESC becomes the Esc key; the bytes
    // of an unfinished sequence are given as the characters they are.
    void flush();

    // True while bytes are held waiting for the rest of a sequence.
    bool midSequence() const { return state_ != State::Ground; }

    bool hasKey() const { return !keys_.empty(); }
    std::optional<Key> next();

private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxF, Utf8 };

    void ground(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void csi(std::uint8_t byte);
    void ss3(std::uint8_t byte);
    void linuxFunction(std::uint8_t byte);
    void utf8(std::uint8_t byte);
    void finishCsi(std::uint8_t final);
    void emit(Key key) { keys_.push_back(key); }
    void reset();

    State state_ = State::Ground;
    std::string held_;             // bytes of the sequence so far, after ESC
    char32_t codePoint_ = 0;       // UTF-8 character being assembled
    int continuationLeft_ = 0;     // UTF-8 continuation bytes still expected
    bool afterCarriageReturn_ = false;  // a LF right after CR is the same Enter
    std::deque<Key> keys_;
};

}  // namespace gestiva
