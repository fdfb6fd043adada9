// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard as the programs see it: function keys that type a text when
// pressed, and the key-label line on row 25.

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "platform/keys.h"

namespace gestiva {

class Keyboard {
public:
    // F1..F10. A key with an empty text types nothing when pressed.
    void setFunctionKeyText(int n, std::string text);
    const std::string& functionKeyText(int n) const;

    // Turns a key from the front end into what the program receives. A
    // function key is replaced by its text, typed character by character;
    // returns nothing when the key types nothing.
    std::optional<Key> translate(const Key& raw);
    // Characters still to come from a function key pressed earlier.
    std::optional<Key> pendingKey();
    void dropPending() { pending_.clear(); }

    // The label line: each key's number and the start of its text.
    void setLabelsShown(bool shown) { labelsShown_ = shown; }
    bool labelsShown() const { return labelsShown_; }
    std::string labelLine(int columns) const;

    // The texts as one string, to hand over to a program that replaces this
    // one, and back.
    std::string serialize() const;
    void deserialize(const std::string& text);

private:
    std::array<std::string, 10> texts_{};
    std::deque<Key> pending_;
    bool labelsShown_ = false;
};

}  // namespace gestiva
