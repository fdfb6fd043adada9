// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard.h"

#include <cstdio>

namespace gestiva {

namespace {
// Keeps the ten function-key texts and a queue of characters still to be typed. translate() puts a
// function key's text into the queue and hands out the first character; the caller fetches the
// rest through pendingKey(). This empty string outlives every call, so functionKeyText() can
// return a reference to it for a number out of range.
const std::string kEmpty;
}

void Keyboard::setFunctionKeyText(int n, std::string text) {
    if (n >= 1 && n <= 10) texts_[static_cast<std::size_t>(n - 1)] = std::move(text);
}

const std::string& Keyboard::functionKeyText(int n) const {
    if (n < 1 || n > 10) return kEmpty;
    return texts_[static_cast<std::size_t>(n - 1)];
}

std::optional<Key> Keyboard::pendingKey() {
    if (pending_.empty()) return std::nullopt;
    Key k = pending_.front();
    pending_.pop_front();
    return k;
}

// Other keys come back at once, without passing through the queue. If characters of an earlier
// function key still wait, the new text goes behind them and the oldest is returned.
std::optional<Key> Keyboard::translate(const Key& raw) {
    int n = raw.functionNumber();
    if (n == 0) return raw;
    for (char c : functionKeyText(n)) pending_.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return pendingKey();
}

std::string Keyboard::labelLine(int columns) const {
    // Ten labels side by side: the key's number (0 for F10) and the start of
    // its text, four cells each on a 40-column screen, eight on 80 columns.
    const std::size_t width = columns <= 40 ? 4 : 8;
    // With the digit, 3 characters fill the 4 cells; 6 leave one blank of the 8 as a gap.
    const std::size_t shown = columns <= 40 ? 3 : 6;
    std::string line;
    for (int n = 1; n <= 10; ++n) {
        std::string label(1, static_cast<char>('0' + n % 10));
        const std::string& text = functionKeyText(n);
        for (std::size_t i = 0; i < shown && i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            // An Enter in the text is shown as the left arrow of code page 437; other control
            // codes become spaces.
            label.push_back(c == 13 ? '\x1B' : (c < 32 ? ' ' : static_cast<char>(c)));
        }
        label.resize(width, ' ');
        line += label;
    }
    return line;
}

std::string Keyboard::serialize() const {
    // Hex digits keep any byte of the texts safe inside an environment variable.
    std::string out;
    // Empty texts keep their place: "A" and Enter on F1 alone give 410D and nine commas.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (i) out.push_back(',');
        for (unsigned char c : texts_[i]) {
            char buf[3];
            std::snprintf(buf, sizeof buf, "%02X", c);
            out += buf;
        }
    }
    return out;
}

void Keyboard::deserialize(const std::string& text) {
    std::size_t key = 0;
    std::string current;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Runs one step past the end so that the last text, which no comma follows, is stored too.
    // Keys beyond the last field keep their old texts, and fields after the tenth are ignored.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (key < texts_.size()) texts_[key] = current;
            ++key;
            current.clear();
            continue;
        }
        if (i + 1 >= text.size()) return;  // malformed: keep what was read
        int hi = hexValue(text[i]), lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return;
        current.push_back(static_cast<char>(hi * 16 + lo));
        ++i;
    }
}

}  // namespace gestiva
