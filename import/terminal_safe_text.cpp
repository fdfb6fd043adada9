// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/terminal_safe_text.h"

#include <cstdio>
#include <sstream>

namespace gestiva::importer {

// Passes bytes one by one to another stream buffer, with control characters turned into visible
// escapes. Single characters and whole strings both go through take, which writes, escapes or
// holds a byte. A 0xC2 is held, even between separate writes, until the next byte tells what it
// begins; the destructor writes one still held, so the target must outlive the filter.
TerminalSafeText::~TerminalSafeText() {
    if (heldLead_) put("\xC2");
}

bool TerminalSafeText::put(std::string_view text) {
    return into_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
           static_cast<std::streamsize>(text.size());
}

bool TerminalSafeText::take(unsigned char c) {
    char escape[8];
    if (heldLead_) {
        heldLead_ = false;
        if (c >= 0x80 && c <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u00%02X", c);
            return put(escape);
        }
        if (!put("\xC2")) return false;
    }
    if (c == 0xC2) {
        heldLead_ = true;
        return true;
    }
    if ((c < 0x20 && c != '\n') || c == 0x7F) {
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        return put(escape);
    }
    const char byte = static_cast<char>(c);
    return put(std::string_view(&byte, 1));
}

TerminalSafeText::int_type TerminalSafeText::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return take(static_cast<unsigned char>(traits_type::to_char_type(c))) ? c : traits_type::eof();
}

std::streamsize TerminalSafeText::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n && take(static_cast<unsigned char>(s[done]))) ++done;
    return done;
}

int TerminalSafeText::sync() { return into_->pubsync(); }

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            line += "\\x0A";
        else
            line += c;
    }
    return line;
}

std::string terminalSafe(std::string_view text) {
    std::ostringstream out;
    {
        // The inner block destroys the filter before the text is taken, so that a final held 0xC2
        // is in it.
        TerminalSafeText filter(out.rdbuf());
        filter.sputn(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return out.str();
}

}  // namespace gestiva::importer
