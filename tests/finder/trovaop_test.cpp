// SPDX-License-Identifier: GPL-3.0-or-later
// The month-file finder run as a whole on month files written out by hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "finder/finder.h"
#include "finder/typed_number.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva {
namespace {

namespace key = test_support::keys::finder;

// One month-file record: each field followed by CR, the last by CR LF.
std::string record(std::initializer_list<std::string> fields) {
    std::string out;
    for (const std::string& f : fields) out += f + "\r";
    return out + "\n";
}

const std::string Results = record({" 3000 ", " 2900 ", " 96.7 ", " 103.4 ", " 100 ", " 0 ", " 0 ", " 0 ", " 1600 "});

// Twenty account rows and an opening balance of 1500. Accounts 7 and 12
// both have an income of 250; account 3 has an expense of 1499, in the
// second place of its row. The second operation's note "1499" falls first
// in the last group, which the file ends inside.
std::string twentyAccounts() {
    std::string file = Results;
    for (int k = 1; k <= 20; ++k) {
        const std::string income = (k == 7 || k == 12) ? " 250 " : " " + std::to_string(10 * k + 1) + " ";
        const std::string expense = k == 3 ? " 1499 " : " 5 ";
        file += record({income, expense, " 1 ", " 2 "});
    }
    file += record({" 1500 "});
    file += record({" 1 ", " 1 ", "Spesa", "-100 ", " 1400 "});
    file += record({" 2 ", " 3 ", "1499", " 200 ", " 1600 "});
    return file;
}

const std::string NoAccounts = Results + record({" 800 "}) + record({" 4 ", " 2 ", "Affitto", "-500 ", " 300 "});

TEST(Trovaop, SearchesTheGroupsOfFour) {
    struct Case {
        const char* file;  // "20" or "0" accounts
        const char* balance;
        const char* result;  // row 7; empty when nothing is found
    };
    const Case cases[] = {
        {"20", "1500", "NX =  20"}, {"20", "1499", ""},
        {"20", "250", "NX =  6"},  // account 7's income; the first such row wins
        {"0", "800", "NX =  0"},    {"0", "300", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " accounts, balance " + c.balance);
        ScriptedRun run;
        run.writeFile("CA992M03.CCA", std::string(c.file) == "20" ? twentyAccounts() : NoAccounts);
        run.keys(key::search("3", "992", c.balance));

        EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
        EXPECT_EQ(run.row(1), "");
        EXPECT_EQ(run.row(2), "Mese (numero) => 3");
        EXPECT_EQ(run.row(3), "Anno (3 cfr)  => 992");
        EXPECT_EQ(run.row(4), std::string("Saldo iniziale => ") + c.balance);
        EXPECT_EQ(run.row(5), "");
        EXPECT_EQ(run.row(6), "Sto cercando CA992M03.CCA... Trovato.");
        EXPECT_EQ(run.row(7), c.result);
        EXPECT_EQ(run.row(8), "");
        EXPECT_EQ(run.screen().cursorRow(), std::string(c.result).empty() ? 8 : 9);
    }
}

// A month outside 1 to 12 and a year not three long are asked again on the
// same row; a balance that is not a number is typed again.
TEST(Trovaop, WrongAnswersAreAskedAgain) {
    ScriptedRun run;
    run.writeFile("CA992M12.CCA", twentyAccounts());
    // Each wrong answer, then the right one.
    run.keys(key::line("13") + key::line("12") + key::line("92") + key::line("992") + key::line("15OO") +
             key::line("1500"));

    EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
    EXPECT_EQ(run.row(2), "Mese (numero) => 12");
    EXPECT_EQ(run.row(3), "Anno (3 cfr)  => 992");
    EXPECT_EQ(run.row(4), "Saldo iniziale => 15OO");
    EXPECT_EQ(run.row(5), std::string(finder::NotANumberNotice));
    EXPECT_EQ(run.row(6), "1500");
    EXPECT_EQ(run.row(8), "Sto cercando CA992M12.CCA... Trovato.");
    EXPECT_EQ(run.row(9), "NX =  20");
}

TEST(Trovaop, YearsTypedEitherWay) {
    // The replies at "Anno (3 cfr)" until one is taken, and the file it names.
    const struct {
        std::string replies;
        const char* searched;
    } cases[] = {
        {key::line("992"), "CA992M03.CCA"},
        {key::line("1992"), "CA992M03.CCA"},
        {key::line("2026"), "CA026M03.CCA"},
        {key::line("1899") + key::line("2900") + key::line("abcd") + key::line("92") + key::line("026"),
         "CA026M03.CCA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replies);
        ScriptedRun run;
        run.keys(key::line("3") + c.replies + key::line("1500"));
        EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
        EXPECT_EQ(run.row(6).substr(0, 25), std::string("Sto cercando ") + c.searched) << run.screenText();
    }
}

TEST(Trovaop, QuietEndings) {
    {  // Enter at the month prompt: nothing else is asked
        ScriptedRun run;
        run.keys(key::line("") + key::line("3"));
        EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
        EXPECT_EQ(run.frontEnd().keysLeft(), 2u);
        EXPECT_EQ(run.row(2), "Mese (numero) =>");
    }
    {  // no such month file
        ScriptedRun run;
        run.keys(key::search("4", "992", "1500"));
        EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
        EXPECT_EQ(run.row(6), "Sto cercando CA992M04.CCA... File non trovato.");
    }
    {  // an empty month file
        ScriptedRun run;
        run.writeFile("CA992M04.CCA", "");
        run.keys(key::search("4", "992", "1500"));
        EXPECT_EQ(run.run(finder::run).end, RunEnd::Returned);
        EXPECT_EQ(run.row(7), "");
        EXPECT_EQ(run.row(8), "Il file e' sciupato");
    }
}

TEST(Trovaop, NumberTexts) {
    for (const char* yes : {"1500", "-12.5", "+.5", "1 500", "1.5E+03", "2d2"})
        EXPECT_TRUE(finder::isNumberText(yes)) << yes;
    for (const char* no : {"", "15OO", ".", "-", "1.2.3", "1E", "12/3", "abc"})
        EXPECT_FALSE(finder::isNumberText(no)) << no;
}

}  // namespace
}  // namespace gestiva
