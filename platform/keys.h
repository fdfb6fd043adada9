// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The suite's own key values. Front ends translate whatever the host sends
// (terminal escape sequences, curses codes, script tokens) into these; no
// host key code is seen past the front end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gestiva {

// clang-format off
enum class KeyCode : std::uint8_t {
    Char,  // an ordinary character, in `ch` (code page 437)
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown, Insert, Delete,
    Break,  // Ctrl-C
    Stop,   // Ctrl-S or Pause: holds scrolling output until the next key
    ScrollBack, ScrollForward,  // Shift-PgUp, Shift-PgDn (or the mouse wheel): the rows that scrolled away
};
// clang-format on

// Characters the dialogues compare against.
namespace ch {
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Esc = 27;
constexpr std::uint8_t CursorUp = 30;  // printed, moves the cursor one row up
}  // namespace ch

struct Key {
    KeyCode code = KeyCode::Char;
    std::uint8_t ch = 0;  // the character for KeyCode::Char, 0 otherwise

    static constexpr Key character(std::uint8_t c) { return Key{KeyCode::Char, c}; }
    static constexpr Key function(int n) {  // n = 1..10
        return Key{static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1), 0};
    }
    bool isChar() const { return code == KeyCode::Char; }
    bool isChar(std::uint8_t c) const { return code == KeyCode::Char && ch == c; }
    // 1..10 for F1..F10, 0 for any other key.
    int functionNumber() const {
        int n = static_cast<int>(code) - static_cast<int>(KeyCode::F1) + 1;
        return (n >= 1 && n <= 10) ? n : 0;
    }
    friend bool operator==(const Key&, const Key&) = default;
};

// Short readable name of a key, for test messages: "a", "{F1}", "{ENTER}".
std::string keyName(const Key& k);

// Parses a key script: plain characters stand for themselves; braces name
// other keys: {ENTER} {ESC} {BS} {TAB} {F1}..{F10} {UP} {DOWN} {LEFT}
// {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL} {BREAK} {STOP} {LBRACE} and
// {#nnn} for the character with decimal code nnn. Throws
// std::invalid_argument on an unknown name.
std::vector<Key> parseKeyScript(std::string_view script);

}  // namespace gestiva
