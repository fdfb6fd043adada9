// SPDX-License-Identifier: GPL-3.0-or-later
// The update: "GEN-COP.ASC" written from "GEN.ASC" and the user's
// corrections; "GEN.ASC" itself never changes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "charteditor/program.h"
#include "chart_text.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::charteditor::test {
namespace {

namespace key = test_support::keys::charteditor;

// The copy's third line: the reserved number, then the filler with one
// trailing blank.
const std::string CopyReservedLine = " 0 " + blanks(11) + HeadFiller + " ";

const std::string sourceChart = lines({" 300 " + blanks(9) + " 3 " + blanks(11) + " 0 " + blanks(11) + HeadFiller, "E",
                                       "Stipendio. . . . . .", "Interessi. . . . . .",
                                       "Regali",  // edited by hand: fitted when copied
                                       "U", "Casa . . . . . . . .", "Auto . . . . . . . .", "Luce . . . . . . . ."});

// The keys run from the main menu to the end of the update, and the expected text is the whole
// copy, byte for byte.
struct UpdateCase {
    const char* title;
    std::string keys;
    std::string expected;
};

// In the first case "Bonus" takes the place of the second income and "Affitti" becomes the fourth;
// the empty name given for number 5 writes no line. In the second case STOP at an income drops the
// rest of that list, yet the expenses still start at "Casa". The last No of each script comes
// after both lists are done, and the run then waits at the menu.
const UpdateCase updateCases[] = {
    {"keep, replace, add and stop",
     key::mainMenu::Update + key::limits("", "5") +                   // 300 kept, five accounts now
         key::Keep + key::name("Bonus") + key::Keep +                 // incomes 1-3; the source's "U" ends them
         key::Yes + key::name("Affitti") + key::name("") + key::No +  // one income added, then no more
         key::Keep + key::name("STOP") +                              // expenses: Casa kept, then stop
         key::No,
     lines({" 300 ", " 5 ", CopyReservedLine, "E", "Stipendio. . . . . .", "Bonus. . . . . . . .",
            "Regali . . . . . . .", "Affitti. . . . . . .", "U", "Casa . . . . . . . ."})},
    {"stop at the second income, keep full expenses",
     key::mainMenu::Update + key::limits("", "") + key::Keep + key::name("STOP") +  // one income, no additions
         key::Keep + key::Keep + key::name("Gas") +                                 // expenses fill the list
         key::No +                                                                  // the additions question: no
         key::No,
     lines({" 300 ", " 3 ", CopyReservedLine, "E", "Stipendio. . . . . .", "U", "Casa . . . . . . . .",
            "Auto . . . . . . . .", "Gas. . . . . . . . ."})},
    {"fewer accounts and a new limit",
     key::mainMenu::Update + key::limits("120", "2") + key::Keep + key::Keep +
         key::No +                          // two incomes; Regali dropped; no additions
         key::Keep + key::Keep + key::No +  // two expenses; Luce not read; no additions
         key::No,
     lines({" 120 ", " 2 ", CopyReservedLine, "E", "Stipendio. . . . . .", "Interessi. . . . . .", "U",
            "Casa . . . . . . . .", "Auto . . . . . . . ."})},
};

TEST(Update, WritesTheCorrectedCopy) {
    for (const UpdateCase& c : updateCases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        run.writeFile("GEN.ASC", sourceChart);
        run.keys(c.keys);
        // Running out of keys is the expected end: the update has gone back to the menu, which
        // waits for a choice. Row 1 below confirms it.
        EXPECT_EQ(run.run(gestiva::charteditor::run).end, RunEnd::InputExhausted);
        EXPECT_EQ(run.readFile("GEN-COP.ASC"), c.expected);
        // The source is compared as well, because corrections must reach the copy alone.
        EXPECT_EQ(run.readFile("GEN.ASC"), sourceChart);
        EXPECT_EQ(run.row(1), "Procedura GENERAZIONE FILE AUTOCARICATO");
    }
}

TEST(Update, OffersOldValuesAndNumbersAdditionsAfterTheList) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", sourceChart);
    // The script stops right after the first added name, so the questions and answers are still on
    // the screen.
    run.keys(key::mainMenu::Update + key::limits("", "5") + key::Keep + key::Keep + key::Keep + key::Yes +
             key::name("Affitti"));
    run.run(gestiva::charteditor::run);
    const std::string screen = run.screenText();
    // An empty answer keeps the old value and leaves nothing after the ">", while the typed 5
    // shows next to the old 3.
    EXPECT_NE(screen.find("Max operazioni per mese  300  >\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Numero max di conti  3  >5\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Nome ( 1) Stipendio. . . . . . >\n"), std::string::npos) << screen;
    // The old name is offered as it was read, without the padding it gets in the copy.
    EXPECT_NE(screen.find("Nome ( 3) Regali >\n"), std::string::npos) << screen;
    // Three incomes were kept, so additions start at 4. They have no old value to offer, and
    // number 5 is already being asked when the keys run out.
    EXPECT_NE(screen.find("Vuoi aggiungere dei valori alle entrate  (S/N) ? S\n"
                          "Nome ( 4 ) => Affitti\n"
                          "Nome ( 5 ) =>\n"),
              std::string::npos)
        << screen;
}

TEST(Update, MissingOrShortSourceShowsTheErrorScreen) {
    struct Case {
        const char* title;
        std::optional<std::string> source;
        std::string keys;
        const char* failureLine;
    } cases[] = {
        {"missing chart", std::nullopt, key::mainMenu::Update, "Errore n. 53  alla linea n. "},
        {"empty file", "", key::mainMenu::Update, "Errore n. 62  alla linea n. "},
        {"no separator", lines({" 300 ", " 3 ", CopyReservedLine, "E", "Stipendio"}),
         key::mainMenu::Update + key::limits("", "") + key::Keep, "Errore n. 62  alla linea n. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedRun run;
        if (c.source) run.writeFile("GEN.ASC", *c.source);
        run.writeFile("GEN-COP.ASC", "old copy\r\n");
        run.keys(c.keys);
        run.run(gestiva::charteditor::run);
        const std::string screen = run.screenText();
        EXPECT_NE(screen.find(std::string(79, '*') + "\n" + c.failureLine), std::string::npos) << screen;
        // Under the failure its words and the chart it is one of, in each
        // case: the opening and every read of the chart name it.
        const std::string words = c.source ? "il file finisce prima del previsto" : "file non trovato";
        EXPECT_NE(screen.find("\n" + words + "\nFile: GEN.ASC\n"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Immetti [F1] ripete  [F2] a menu'  [F3] stop\n>\n"), std::string::npos) << screen;

        // F1 tries again and fails the same way; F2 goes back to the menu.
        // The old copy is untouched.
        ScriptedRun back;
        if (c.source) back.writeFile("GEN.ASC", *c.source);
        back.writeFile("GEN-COP.ASC", "old copy\r\n");
        back.keys(c.keys);
        back.keys(key::Retry + key::ToMenu);
        back.run(gestiva::charteditor::run);
        EXPECT_EQ(back.row(1), "Procedura GENERAZIONE FILE AUTOCARICATO");
        EXPECT_EQ(back.readFile("GEN-COP.ASC"), "old copy\r\n");
    }
}

}  // namespace
}  // namespace gestiva::charteditor::test
