// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/typed_number.h"

#include <cctype>
#include <string>

#include "common/console.h"
#include "common/numbers.h"

namespace gestiva::finder {
namespace {

// Gets a number from the keyboard: readTypedNumber takes a line, isNumberText checks its form, and
// numberValue then works out its value. A wrong form or a value too large brings the notice and
// another line.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool isNumberText(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s.push_back(c);

    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            // A second point ends the scan too: "1.2.3" stops at index 3 of 5, so the final length
            // test refuses it.
            break;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

float readTypedNumber(Machine& m) {
    for (;;) {
        const std::string text = readTypedLine(m, false);
        if (isNumberText(text)) {
            try {
                return numberValue(text);
            } catch (const RunError& e) {
                // A well-formed text such as "1E99" can still exceed single precision: it is asked
                // again, while other failures go to the caller.
                if (e.number() != err::NumberOverflow) throw;
            }
        }
        m.screen().printLine(NotANumberNotice);
    }
}

}  // namespace gestiva::finder
