// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/key_decoder.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gestiva {

namespace {

constexpr std::uint8_t EscByte = 0x1B;
constexpr std::uint8_t CtrlC = 3;
constexpr std::uint8_t CtrlS = 19;
constexpr int PauseKeyCode = 57362;  // the Pause key where the terminal reports it (CSI 57362 u)
constexpr std::uint8_t Delete = 127;
constexpr std::size_t LongestSequence = 16;  // anything longer is not a key
constexpr std::size_t LongestReport = 128;   // a device-attributes answer with many values

Key special(KeyCode code) { return Key{code, 0}; }

constexpr int ShiftModifier = 2;  // "ESC [ 5 ; 2 ~" is Shift-PgUp
// A mouse report's button value: 64 the wheel turned up, 65 down (plus 4,
// 8, 16 for Shift, Alt, Ctrl); clicks and moves are no keys.
constexpr int WheelMask = 64 | 3;
constexpr int WheelUp = 64;
constexpr int WheelDown = 65;

// The key of a mouse report's button value: the wheel's, or none.
std::optional<Key> wheelKey(int button) {
    if ((button & WheelMask) == WheelUp) return special(KeyCode::ScrollBack);
    if ((button & WheelMask) == WheelDown) return special(KeyCode::ScrollForward);
    return std::nullopt;
}

// The key of an SGR mouse report "ESC [ < b ; x ; y M".
std::optional<Key> mouseWheelKey(std::string_view values) {
    int button = 0;
    for (char c : values) {
        if (c < '0' || c > '9' || button > 1000) break;
        button = button * 10 + (c - '0');
    }
    return wheelKey(button);
}

bool isControl(std::uint8_t byte) { return byte < 0x20 || byte == Delete; }

// The key of "ESC [ n ~" (vt220 and xterm editing and function keys).
std::optional<Key> tildeKey(int n) {
    switch (n) {
        case 1:
        case 7: return special(KeyCode::Home);
        case 2: return special(KeyCode::Insert);
        case 3: return special(KeyCode::Delete);
        case 4:
        case 8: return special(KeyCode::End);
        case 5: return special(KeyCode::PageUp);
        case 6: return special(KeyCode::PageDown);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return Key::function(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return Key::function(n - 11);
        default: return std::nullopt;  // F11, F12 and the rest: no such key here
    }
}

// The key of a final letter shared by "ESC [ x" and "ESC O x".
std::optional<Key> letterKey(std::uint8_t final) {
    switch (final) {
        case 'A': return special(KeyCode::Up);
        case 'B': return special(KeyCode::Down);
        case 'C': return special(KeyCode::Right);
        case 'D': return special(KeyCode::Left);
        case 'H': return special(KeyCode::Home);
        case 'F': return special(KeyCode::End);
        case 'P':
        case 'Q':
        case 'R':
        case 'S': return Key::function(final - 'P' + 1);
        default: return std::nullopt;
    }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
    switch (state_) {
        case State::Ground: ground(byte); break;
        case State::Escape: escape(byte); break;
        case State::Csi: csi(byte); break;
        case State::Ss3: ss3(byte); break;
        case State::LinuxF: linuxFunction(byte); break;
        case State::Utf8: utf8(byte); break;
        case State::X10Mouse: x10Mouse(byte); break;
    }
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    Key k = keys_.front();
    keys_.pop_front();
    return k;
}

bool KeyDecoder::holdingReport() const { return state_ == State::Csi && held_.size() >= 2 && held_[1] == '?'; }

void KeyDecoder::reset() {
    state_ = State::Ground;
    held_.clear();
    overlong_ = false;
}

void KeyDecoder::flush() {
    switch (state_) {
        case State::Ground: break;
        case State::Escape: emit(Key::character(ch::Esc)); break;
        case State::Csi:
            if (holdingReport() || overlong_) break;  // a report cut short: not keys
            [[fallthrough]];
        case State::Ss3:
        case State::LinuxF:
            // Esc typed and followed quickly by ordinary keys.
            emit(Key::character(ch::Esc));
            for (char c : held_) emit(Key::character(static_cast<std::uint8_t>(c)));
            break;
        case State::Utf8: emit(Key::character('?')); break;
        case State::X10Mouse: break;  // a mouse report cut short
    }
    reset();
    afterCarriageReturn_ = false;
}

void KeyDecoder::ground(std::uint8_t byte) {
    bool wasCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = false;
    if (byte == EscByte) {
        state_ = State::Escape;
        held_.clear();
    } else if (byte == '\r') {
        emit(Key::character(ch::Enter));
        afterCarriageReturn_ = true;
    } else if (byte == '\n') {
        if (!wasCarriageReturn) emit(Key::character(ch::Enter));
    } else if (byte == ch::Backspace || byte == Delete) {
        emit(Key::character(ch::Backspace));
    } else if (byte == CtrlC) {
        emit(special(KeyCode::Break));
    } else if (byte == CtrlS) {
        emit(special(KeyCode::Stop));
    } else if (byte == 0) {
        // NUL (Ctrl-Space) types nothing.
    } else if (byte < 0x80) {
        emit(Key::character(byte));
    } else if (utf8Length(byte) > 1) {
        utf8Bytes_.assign(1, static_cast<char>(byte));
        state_ = State::Utf8;
    } else {
        emit(Key::character('?'));  // not a UTF-8 lead byte
    }
}

void KeyDecoder::escape(std::uint8_t byte) {
    if (byte == '[') {
        state_ = State::Csi;
        held_ = "[";
    } else if (byte == 'O') {
        state_ = State::Ss3;
        held_ = "O";
    } else if (byte == EscByte) {
        emit(Key::character(ch::Esc));  // Esc pressed twice; the second may start a sequence
    } else {
        // Esc followed by an ordinary key (also what Alt+key sends).
        emit(Key::character(ch::Esc));
        reset();
        ground(byte);
    }
}

void KeyDecoder::csi(std::uint8_t byte) {
    if (isControl(byte)) {
        flush();
        ground(byte);
    } else if (held_ == "[" && byte == '[') {
        state_ = State::LinuxF;
        held_ += '[';
    } else if (byte >= 0x20 && byte <= 0x3F) {
        // A sequence too long for a key or a report is read to its end and
        // dropped, so that none of its bytes is taken as typed.
        if (held_.size() < (holdingReport() ? LongestReport : LongestSequence))
            held_ += static_cast<char>(byte);
        else
            overlong_ = true;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        if (overlong_)
            reset();
        else
            finishCsi(byte);
    } else {
        reset();
        ground(byte);
    }
}

void KeyDecoder::finishCsi(std::uint8_t final) {
    std::string_view params(held_);
    params.remove_prefix(1);  // the '['
    bool privateForm = !params.empty() && (params[0] < '0' || params[0] > ';');
    // The first parameter; a modifier after ';' (Shift, Ctrl) is ignored.
    int first = 0;
    bool hasNumber = false;
    for (char c : params) {
        if (c < '0' || c > '9') break;
        first = first * 10 + (c - '0');
        hasNumber = true;
        if (first > 100000) break;
    }
    // The modifier, after ';': 2 is Shift.
    int modifier = 0;
    if (const auto semicolon = params.find(';'); semicolon != std::string_view::npos)
        for (char c : params.substr(semicolon + 1)) {
            if (c < '0' || c > '9' || modifier > 1000) break;
            modifier = modifier * 10 + (c - '0');
        }
    std::optional<Key> key;
    if (privateForm && params[0] == '?' && final == 'c') {
        readAttributes(params.substr(1));
    } else if (privateForm && params[0] == '<' && (final == 'M' || final == 'm')) {
        key = mouseWheelKey(params.substr(1));
    } else if (!privateForm && final == 'M' && params.empty()) {
        state_ = State::X10Mouse;  // three bytes follow: button, column, row
        held_.clear();
        return;
    } else if (!privateForm) {
        if (final == '~' && modifier == ShiftModifier && (first == 5 || first == 6)) {
            key = special(first == 5 ? KeyCode::ScrollBack : KeyCode::ScrollForward);
        } else if (final == '~') {
            if (hasNumber) key = tildeKey(first);
        } else if (final == 'u') {
            if (first == PauseKeyCode) key = special(KeyCode::Stop);
        } else {
            key = letterKey(final);
        }
    }
    if (key) emit(*key);
    reset();  // unknown sequences (reports, mouse, F11...) are dropped
}

void KeyDecoder::x10Mouse(std::uint8_t byte) {
    held_ += static_cast<char>(byte);
    if (held_.size() < 3) return;
    const int button = static_cast<std::uint8_t>(held_[0]) - 32;
    reset();
    if (const auto key = wheelKey(button)) emit(*key);
}

void KeyDecoder::readAttributes(std::string_view values) {
    // "62;4;22": the terminal's class, then what it can do; a 4 among the
    // latter means sixel pictures.
    bool first = true, sixel = false;
    while (!values.empty()) {
        std::size_t end = values.find(';');
        std::string_view value = values.substr(0, end);
        if (!first && value == "4") sixel = true;
        first = false;
        if (end == std::string_view::npos) break;
        values.remove_prefix(end + 1);
    }
    attributes_ = sixel ? Attributes::Sixel : Attributes::NoSixel;
}

void KeyDecoder::ss3(std::uint8_t byte) {
    if (isControl(byte)) {
        flush();
        ground(byte);
        return;
    }
    if (byte == 'M') {
        emit(Key::character(ch::Enter));  // Enter of the numeric keypad
    } else if (auto key = letterKey(byte)) {
        emit(*key);
    }
    reset();
}

void KeyDecoder::linuxFunction(std::uint8_t byte) {
    if (isControl(byte)) {
        flush();
        ground(byte);
        return;
    }
    if (byte >= 'A' && byte <= 'E') emit(Key::function(byte - 'A' + 1));
    reset();
}

void KeyDecoder::utf8(std::uint8_t byte) {
    if ((byte & 0xC0u) != 0x80u) {
        emit(Key::character('?'));  // the character was cut short
        reset();
        ground(byte);
        return;
    }
    utf8Bytes_.push_back(static_cast<char>(byte));
    if (utf8Bytes_.size() < utf8Length(static_cast<std::uint8_t>(utf8Bytes_[0]))) return;
    const Utf8Char c = decodeUtf8(utf8Bytes_, 0);
    if (c.valid) {
        for (char b : unicodeToCp437Text(c.cp)) emit(Key::character(static_cast<std::uint8_t>(b)));
    } else {
        emit(Key::character('?'));  // an overlong form, a surrogate or past U+10FFFF
    }
    reset();
}

}  // namespace gestiva
