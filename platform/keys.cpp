// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keys.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace gestiva {

namespace {

// Translates between keys and the names used in key scripts and test messages. keyName() searches
// the table by key and parseKeyScript() searches it by name, so a new entry serves both. The break
// key is not in the table; each function handles it by itself.
struct NamedKey {
    std::string_view name;
    Key key;
};

// clang-format off
constexpr std::array<NamedKey, 28> KeyNames = {{
    {"ENTER", Key::character(ch::Enter)},   {"ESC", Key::character(ch::Esc)},
    {"BS", Key::character(ch::Backspace)},  {"TAB", Key::character(ch::Tab)},
    {"LBRACE", Key::character('{')},        {"F1", Key::function(1)},
    {"F2", Key::function(2)},               {"F3", Key::function(3)},
    {"F4", Key::function(4)},               {"F5", Key::function(5)},
    {"F6", Key::function(6)},               {"F7", Key::function(7)},
    {"F8", Key::function(8)},               {"F9", Key::function(9)},
    {"F10", Key::function(10)},             {"UP", Key{KeyCode::Up, 0}},
    {"DOWN", Key{KeyCode::Down, 0}},        {"LEFT", Key{KeyCode::Left, 0}},
    {"RIGHT", Key{KeyCode::Right, 0}},      {"HOME", Key{KeyCode::Home, 0}},
    {"END", Key{KeyCode::End, 0}},          {"PGUP", Key{KeyCode::PageUp, 0}},
    {"PGDN", Key{KeyCode::PageDown, 0}},    {"INS", Key{KeyCode::Insert, 0}},
    {"DEL", Key{KeyCode::Delete, 0}},       {"STOP", Key{KeyCode::Stop, 0}},
    {"SCROLLBACK", Key{KeyCode::ScrollBack, 0}}, {"SCROLLFORWARD", Key{KeyCode::ScrollForward, 0}},
}};
// clang-format on

}  // namespace

std::string keyName(const Key& k) {
    if (k.code == KeyCode::Break) return "{BREAK}";
    // LBRACE is a name for scripts, where a bare brace would open a key name; here the character
    // is given as itself.
    for (const auto& n : KeyNames)
        if (n.key == k && n.name != "LBRACE") return "{" + std::string(n.name) + "}";
    if (k.isChar() && k.ch >= 32 && k.ch < 127) return std::string(1, static_cast<char>(k.ch));
    // Only characters get this far, since the other key codes have names. Code 130 becomes {#130},
    // which parseKeyScript() reads back.
    return "{#" + std::to_string(k.ch) + "}";
}

std::vector<Key> parseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c != '{') {
            keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
            continue;
        }
        std::size_t close = script.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string_view name = script.substr(i + 1, close - i - 1);
        // The loop's own step then moves past the brace. In "a{F2}b" the name runs from index 2 to
        // 3, i becomes 4 and the next character read is the b at 5. A closing brace outside a name
        // is an ordinary character.
        i = close;
        if (name == "BREAK") {
            keys.push_back(Key{KeyCode::Break, 0});
            continue;
        }
        if (!name.empty() && name[0] == '#') {
            int code = std::stoi(std::string(name.substr(1)));
            // Checked before the cast, which would otherwise turn 256 into 0. stoi() itself throws
            // std::invalid_argument when no number follows the sign.
            if (code < 0 || code > 255) throw std::invalid_argument("character code out of range");
            keys.push_back(Key::character(static_cast<std::uint8_t>(code)));
            continue;
        }
        bool found = false;
        for (const auto& n : KeyNames) {
            // Names must match exactly, capitals included: {enter} and {} both end in the
            // exception below.
            if (n.name == name) {
                keys.push_back(n.key);
                found = true;
                break;
            }
        }
        if (!found) throw std::invalid_argument("unknown key {" + std::string(name) + "}");
    }
    return keys;
}

}  // namespace gestiva
