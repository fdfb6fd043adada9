// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' command line: `--help`, `--version`, nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_main.h"

namespace gestiva {
namespace {

// Builds argc and argv as main gets them: the pointers lead into this function's own copy of the
// words, and the closing null is not counted, so {"regmese", "-h"} gives argc 2.
CommandLineAction actionOf(std::vector<std::string> words) {
    std::vector<char*> argv;
    // By reference: pointers into a per-pass copy would dangle before the call.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return commandLineAction(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, OnlyHelpAndVersionAreTaken) {
    using A = CommandLineAction;
    // The program's name alone runs it; an empty argument still counts as one and is refused, as
    // is a valid option with a word after it.
    const struct {
        std::vector<std::string> words;
        A action;
    } cases[] = {
        {{"regmese"}, A::Run},
        {{"regmese", "--help"}, A::Help},
        {{"regmese", "-h"}, A::Help},
        {{"regmese", "--version"}, A::Version},
        {{"regmese", "--verbose"}, A::Refused},
        {{"regmese", "GEN.ASC"}, A::Refused},
        {{"regmese", ""}, A::Refused},
        {{"regmese", "--help", "x"}, A::Refused},
    };
    // A failure names its case by word count and last word, such as "3 x".
    for (const auto& c : cases) EXPECT_EQ(actionOf(c.words), c.action) << c.words.size() << " " << c.words.back();
}

TEST(CommandLine, HelpTellsWhatTheProgramDoesItsFilesAndTheSettings) {
    const ProgramDescription description{"BANCA", "Il conto corrente bancario.\n",
                                         "  CnnnAAAA.ASC  un file per conto\n"};
    const std::string help = helpText(description, "banca");
    // Each piece is sought on its own, so their order is free. Case counts: "banca" in the usage
    // line cannot stand for the title "BANCA".
    for (const char* wanted :
         {"Uso: banca [--help | --version]", "BANCA", "Il conto corrente bancario.", "CnnnAAAA.ASC", "gestiva.conf",
          "ritmo-scorrimento", "Ctrl-S", "Maiusc+PagSu", "punto decimale", "tiene il valore", "1992", "F1 ... F10",
          "GESTIVA_PRINTER", "GESTIVA_DRIVE_A", "GESTIVA_DRIVE_F", "TERM", "80 colonne", "--version"})
        EXPECT_NE(help.find(wanted), std::string::npos) << wanted;
    EXPECT_EQ(help.back(), '\n');
    const std::string version = versionText(description);
    // Searching back from position 0 can match only at the very start.
    EXPECT_EQ(version.rfind("BANCA", 0), 0u);
    EXPECT_NE(version.find("versione"), std::string::npos);
}

}  // namespace
}  // namespace gestiva
