// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters of outside texts never reach the terminal raw.

#include "import/terminal_safe_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gestiva::importer {
namespace {

TEST(TerminalSafeText, ControlCharactersAreShownAsEscapes) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"POS \x1B[2J\x1B[31mCAFFE\x1B]0;titolo\x07", "POS \\x1B[2J\\x1B[31mCAFFE\\x1B]0;titolo\\x07"},
        {"a\tb\rc\bd\x7F" + std::string(1, '\0') + "e\n", "a\\x09b\\x0Dc\\x08d\\x7F\\x00e\n"},
        {"CSI \xC2\x9B"
         "2J, NEL \xC2\x85",
         "CSI \\u009B2J, NEL \\u0085"},                                                      // C1 controls in UTF-8
        {"Caff\xC3\xA8 \xC2\xA0 \xE2\x82\xAC 12", "Caff\xC3\xA8 \xC2\xA0 \xE2\x82\xAC 12"},  // other UTF-8 as it is
        {"Universit\x85", "Universit\x85"},  // a byte of another code page is no UTF-8 control
        {"fine \xC2", "fine \xC2"},
    };
    for (const auto& c : cases) EXPECT_EQ(terminalSafe(c.text), c.shown) << c.text;
}

// A quoted outside text keeps to its message's line.
TEST(TerminalSafeText, OneLineShowsLineEnds) {
    EXPECT_EQ(oneLine("BONIFICO\nimporta: falso messaggio\r\n"), "BONIFICO\\x0Aimporta: falso messaggio\r\\x0A");
    EXPECT_EQ(terminalSafe(oneLine("a\r\nb")), "a\\x0D\\x0Ab");
}

TEST(TerminalSafeText, AStreamWrittenInPiecesIsFilteredAcrossThem) {
    std::ostringstream terminal;
    {
        TerminalSafeText filter(terminal.rdbuf());
        std::ostream out(&filter);
        out << "a\xC2" << std::flush << "\x9B" << 'b' << '\x1B' << "\n";
    }
    EXPECT_EQ(terminal.str(), "a\\u009Bb\\x1B\n");
}

}  // namespace
}  // namespace gestiva::importer
