// SPDX-License-Identifier: GPL-3.0-or-later
// The rules file: which account a description goes to, on which side.

#include <gtest/gtest.h>

#include <string>

#include "common/chart.h"
#include "import/rules.h"

namespace gestiva::importer {
namespace {

// Income 1 "Stipendio", 2 "Varie", 3 "Rimborsi"; expense 1 "Affitto",
// 2 "Spesa", 3 "Varie", 4 "Università" (à is 0x85 in code page 437);
// income 4 has no name. The names padded as the chart editor writes them.
ChartOfAccounts chart() {
    ChartOfAccounts c;
    c.maxOperations = 100;
    c.accountCount = 4;
    c.incomeNames = {fitName("Stipendio"), fitName("Varie"), fitName("Rimborsi"), ""};
    c.expenseNames = {fitName("Affitto"), fitName("Spesa"), fitName("Varie"), fitName("Universit\x85")};
    return c;
}

const std::string rulesFile =
    "\xEF\xBB\xBF# Le regole di casa\n"
    "  \n"
    "ESSELUNGA   = Spesa\r\n"
    "supermercato   coop = spesa   # anche i supermercati\n"
    "/^BONIFICO .*(AFFITTO|CANONE)/ = Affitto\n"
    "Universita = universit\xC3\xA0\n"  // the account named with its accent in UTF-8
    "stipendio = Stipendio\n"
    "VARIE = Varie\n"
    "rimborso = 3\n"
    "/[0-9]{4} COMMISSIONI/ = 2\n"
    "pagamento = Varie\n";

TEST(MonthRules, DescriptionsToAccounts) {
    const Rules rules = parseRules(rulesFile, chart());
    ASSERT_EQ(rules.size(), 9u);
    EXPECT_EQ(rules[0].line, 3);
    struct Case {
        const char* description;
        bool moneyIn;
        int account;
    };
    const Case cases[] = {
        {"PAGAMENTO POS ESSELUNGA MILANO", false, 2},       // substring; the earlier rule wins over "pagamento"
        {"pagamento pos esselunga", false, 2},              // small letters
        {"SUPERMERCATO\t \u00a0COOP  via Roma", false, 2},  // runs of blanks of every kind
        {"Bonifico a Rossi affitto marzo", false, 1},       // regular expression, case left out
        {"BONIFICO CANONE", false, 1},                      //
        {"ADDEBITO BONIFICO AFFITTO", false, 0},            // the expression is anchored: no rule
        {"TASSE UNIVERSIT\xC3\x80 DI PADOVA", false, 4},    // "À" is "a": accents left out
        {"STIPENDIO DICEMBRE", true, 1},                    // an income name
        {"STIPENDIO DICEMBRE", false, 0},                   // "Stipendio" has no expense side
        {"VARIE", true, 2},                                 // the same name, income 2 ...
        {"varie", false, 3},                                // ... and expense 3
        {"RIMBORSO SPESE", true, 3},                        // number 3 on the income side
        {"RIMBORSO SPESE", false, 3},                       // and on the expense side
        {"CANONE 2026 COMMISSIONI", false, 2},              // expression; account by number
        {"PAGAMENTO BOLLETTA", false, 3},                   // the last rule: expense "Varie" ...
        {"PAGAMENTO BOLLETTA", true, 2},                    // ... and income "Varie"
        {"ACCREDITO", true, 0},                             // no rule at all
        {"supermercato coop", true, 0},                     // the text, but the wrong side
    };
    for (const Case& c : cases)
        EXPECT_EQ(accountFor(rules, c.description, c.moneyIn), c.account)
            << c.description << (c.moneyIn ? " (entrata)" : " (uscita)");
}

TEST(MonthRules, NumberOnOneSideOnly) {
    const Rules rules = parseRules("tasse = 4\n", chart());
    EXPECT_EQ(rules[0].incomeAccount, 0);  // income 4 has no name
    EXPECT_EQ(accountFor(rules, "TASSE", false), 4);
    EXPECT_EQ(accountFor(rules, "TASSE", true), 0);
}

TEST(MonthRules, BadRulesFailWithTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* words;
    };
    const Case cases[] = {
        {"spesa = Spesa\n\nbenzina = Carburante\n", 3, "Carburante"},    // a name on neither side
        {"# commento\nbenzina = 5\n", 2, "\"5\""},                       // a number beyond the chart
        {"benzina = 0\n", 1, "\"0\""},                                   //
        {"spesa Spesa\n", 1, "= conto"},                                 // no "="
        {"spesa =   # solo commento\n", 1, "manca il conto"},            //
        {" = Spesa\n", 1, "manca il testo"},                             //
        {"ok = Spesa\n/(aperta/ = Spesa\n", 2, "espressione regolare"},  // does not compile
    };
    for (const Case& c : cases) {
        try {
            parseRules(c.text, chart());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RulesError& e) {
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_NE(e.message.find(c.words), std::string::npos) << e.message;
        }
    }
}

// Expressions that made a backtracking engine crash (its recursion on a
// long text) or run for ever (nested repetitions): each answers at once,
// with the extended syntax's meaning; long descriptions are looked at in
// their first DescriptionLooked bytes.
TEST(MonthRules, HostileExpressionsAnswerAtOnce) {
    const std::string longDescription = "BONIFICO DA ROSSI PER AFFITTO " + std::string(50000, 'x') + " FINE";
    const std::string thirtyA(30, 'a');
    struct Case {
        const char* rule;
        std::string description;
        int account;
    };
    const Case cases[] = {
        {"/^BONIFICO .*AFFITTO/ = Affitto", longDescription, 1},
        {"/.*/ = Affitto", longDescription, 1},
        {"/(a+)+b/ = Affitto", thirtyA, 0},
        {"/(.*)*x/ = Affitto", thirtyA, 0},
        {"/(a|aa)*c/ = Affitto", std::string(5000, 'a'), 0},
        {"/FINE$/ = Affitto", longDescription, 0},  // the end is past what is looked at
        {"/[[:digit:]]{4} COMMISSIONI/ = Affitto", "CANONE 2026 commissioni", 1},
        {"/universit\xC3\xA0/ = Affitto", "TASSE UNIVERSIT\xC3\x80", 1},  // capital accented letters too
        {"/^a.b$/ = Affitto", "A\nB", 1},                                 // '.' takes a line end
        {"/^b/ = Affitto", "a\nb", 0},                                    // '^' only at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const Rules rules = parseRules(c.rule, chart());
        EXPECT_EQ(accountFor(rules, c.description, false), c.account);
    }
}

TEST(MonthRules, ExpressionsTooLongOrNotValidAreRefusedWithTheirLine) {
    struct Case {
        std::string pattern;
        const char* words;
    };
    const Case cases[] = {
        {std::string(std::size_t{100} * 1024, 'a'),
         "espressione regolare troppo lunga: 102400 caratteri, al massimo 1000"},
        {std::string(1001, 'a'), "troppo lunga: 1001 caratteri"},
        {"(aperta", "non valida (parentesi aperta e mai chiusa): /(aperta/"},
        {"chiusa)", "non valida (parentesi chiusa e mai aperta)"},
        {"[abc", "non valida (parentesi quadra aperta e mai chiusa)"},
        {"*a", "non valida (ripetizione senza niente da ripetere)"},
        {"a{2000}", "non valida (ripetizione {n,m} non valida o oltre 1000)"},
        {"\\d+", "non valida (sequenza \\ non valida)"},  // Perl's classes are not in the syntax
        {"((((((((((a{1000}){1000}){1000}))))))))", "espressione regolare non valida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 40));
        try {
            parseRules("ok = Spesa\n\n/" + c.pattern + "/ = Spesa\n", chart());
            ADD_FAILURE() << "accepted";
        } catch (const RulesError& e) {
            EXPECT_EQ(e.line, 3);
            EXPECT_NE(e.message.find(c.words), std::string::npos) << e.message.substr(0, 200);
        }
    }
}

TEST(MonthRules, FoldedText) {
    EXPECT_EQ(foldedText("  Caff\xC3\xA8  \xC3\x89"
                         "clair\tNA\xC3\x8FVE "),
              " caffe eclair naive ");
    EXPECT_EQ(foldedText("N#123 \xE2\x82\xAC"), "n#123 \xE2\x82\xAC");  // other characters as they are
}

}  // namespace
}  // namespace gestiva::importer
