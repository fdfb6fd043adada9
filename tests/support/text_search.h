// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Searches of a text, a screen and printer output, shared by the tests.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "platform/screen.h"

namespace gestiva::test_support {

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// How many times `part` stands in `text`, overlaps counted.
inline int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// True when the screen, as UTF-8 lines, holds `utf8`.
inline bool screenHas(const ScriptedRun& run, const std::string& utf8) { return contains(run.screenText(), utf8); }

// The first screen row (1 up) whose whole text is `text`, or 0.
inline int rowOf(ScriptedRun& run, const std::string& text) {
    for (int r = 1; r <= TextScreen::Rows; ++r)
        if (run.row(r) == text) return r;
    return 0;
}

// The first screen row (1 up) whose text begins with `text`, or 0.
inline int rowStarting(const ScriptedRun& run, const std::string& text) {
    for (int r = 1; r <= TextScreen::Rows; ++r)
        if (run.row(r).rfind(text, 0) == 0) return r;
    return 0;
}

// The first screen row (1 up) whose text contains `text`, or 0.
inline int rowWith(ScriptedRun& run, const std::string& text) {
    for (int r = 1; r <= TextScreen::Rows; ++r)
        if (contains(run.row(r), text)) return r;
    return 0;
}

// The lines of printer output or of a file, each ended by CR LF (a last
// line without its CR LF is dropped).
inline std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(bytes.substr(start, end - start));
    return out;
}

}  // namespace gestiva::test_support
