// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// importa's messages carry texts of outside files (a bank's description, a
// line of a statement, a file name): a control character in them must not
// reach the terminal, where an escape sequence would clear the screen,
// change its colours or type for the user. Every byte importa writes goes
// through this filter: control characters other than the line end (C0,
// DEL, and C1 written in UTF-8) are shown as escapes, "\x1B", "\u009B".

#include <streambuf>
#include <string>
#include <string_view>

namespace gestiva::importer {

class TerminalSafeText : public std::streambuf {
public:
    explicit TerminalSafeText(std::streambuf* into) : into_(into) {}
    ~TerminalSafeText() override;
    TerminalSafeText(const TerminalSafeText&) = delete;
    TerminalSafeText& operator=(const TerminalSafeText&) = delete;
    std::streambuf* target() const { return into_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool put(std::string_view text);
    bool take(unsigned char c);

    std::streambuf* into_;
    bool heldLead_ = false;  // a 0xC2 that may begin a C1 control
};

// An outside text as a message quotes it: its line ends shown as "\x0A",
// so that it cannot make a line of its own (the filter shows the other
// control characters).
std::string oneLine(std::string_view text);

// The text as the filter shows it (for a message built before it is
// written, and for the tests).
std::string terminalSafe(std::string_view text);

}  // namespace gestiva::importer
