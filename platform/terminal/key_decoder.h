// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes a terminal (or a pipe) sends into the suite's keys:
// escape sequences of the function keys, arrows and editing keys in their
// xterm, vt100 and Linux console forms, control bytes, and UTF-8
// characters converted to code page 437 (as the closest text where the code
// page lacks them), Ctrl-S and the Pause key as the STOP key, Shift-PgUp,
// Shift-PgDn and the mouse wheel as the look back at old rows, and the
// terminal's device-attributes answer, which is read whenever it comes and
// never taken as keys. Bytes can arrive one at a time;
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

    // True while the held bytes are the start of a report from the
    // terminal ("ESC [ ?"), which no key sends: worth waiting longer for.
    bool holdingReport() const;

    bool hasKey() const { return !keys_.empty(); }
    std::optional<Key> next();

    // The keys decoded and not yet taken, for the STOP key's hold, which
    // takes keys out of the middle of what was typed ahead.
    std::size_t queued() const { return keys_.size(); }
    const Key& queuedAt(std::size_t i) const { return keys_[i]; }
    void dropQueued(std::size_t i) { keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i)); }

    // The answer to the device-attributes query (ESC [ c), once it came.
    enum class Attributes { Unknown, Sixel, NoSixel };
    Attributes attributes() const { return attributes_; }

private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxF, Utf8, X10Mouse };

    void ground(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void csi(std::uint8_t byte);
    void ss3(std::uint8_t byte);
    void linuxFunction(std::uint8_t byte);
    void utf8(std::uint8_t byte);
    void x10Mouse(std::uint8_t byte);
    void finishCsi(std::uint8_t final);
    void readAttributes(std::string_view values);
    void emit(Key key) { keys_.push_back(key); }
    void reset();

    State state_ = State::Ground;
    std::string held_;                  // bytes of the sequence so far, after ESC
    bool overlong_ = false;             // the sequence outgrew every key: dropped at its end
    std::string utf8Bytes_;             // UTF-8 character being assembled
    bool afterCarriageReturn_ = false;  // a LF right after CR is the same Enter
    std::deque<Key> keys_;
    Attributes attributes_ = Attributes::Unknown;
};

}  // namespace gestiva
