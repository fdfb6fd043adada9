// SPDX-License-Identifier: GPL-3.0-or-later
// Three-digit years in the annual reports: below 900 they are the years of
// this century (026 is 2026), from 900 on those of the 1900s; the month
// files keep their three digits.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"
#include "ledger/program.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::monthFile;
namespace keys = test_support::keys::ledger;

// December 025 and January 026, one salary each.
void writeTurnOfTheYear(ScriptedRun& run) {
    // GEN.ASC holds the chart, and the two month files chain: December opens at 500, takes in 1000
    // and closes at 1500, which is January's opening balance, and January adds 2000 to reach 3500.
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA025M12.CCA", monthFile(" 1000 ", " 500 ", {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 1500 "}}));
    run.writeFile("CA026M01.CCA", monthFile(" 2000 ", " 1500 ", {{" 2 ", " 1 ", "Stipendio", " 2000 ", " 3500 "}}));
}

// The range crosses from 025 into 026, so one printout has to name both years, each under its own
// heading.
TEST(CenturyYears, AnnualSummaryNamesTheYearsFrom2000) {
    ScriptedRun run;
    writeTurnOfTheYear(run);
    run.keys(keys::mainMenu::AnnualMenu + keys::annualMenu::AnnualSummary + keys::Yes +
             keys::yearRange("025", "12", "026", "1"));
    run.run(ledger::run);
    const std::string printed = run.printed();
    // rfind with position 0 can match only at the very start, so the printout must begin with this
    // heading and not merely hold it somewhere.
    EXPECT_EQ(printed.rfind("Anno 2025   Mesi: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("\r\nAnno 2026   Mesi: "), std::string::npos) << printed;
    // 1025 is what 025 would become if 1000 were added, the step that rightly turns 992 into 1992.
    EXPECT_EQ(printed.find("1025"), std::string::npos) << printed;
}

TEST(CenturyYears, MonthEndTableNamesTheYearsFrom2000) {
    ScriptedRun run;
    writeTurnOfTheYear(run);
    run.keys(keys::mainMenu::AnnualMenu + keys::annualMenu::MonthEndBalances + keys::Yes +
             keys::yearRange("025", "12", "026", "1") + keys::No);
    run.run(ledger::run);
    const std::string printed = run.printed();
    // The month names are padded to ten columns, DICEMBRE with two spaces and GENNAIO with three,
    // so the spaces in both searches matter.
    EXPECT_NE(printed.find("DICEMBRE  2025  S.iniz."), std::string::npos) << printed;
    EXPECT_NE(printed.find("GENNAIO   2026  S.iniz."), std::string::npos) << printed;
}

TEST(CenturyYears, YearListingByAccountNamesTheYearFrom2000) {
    ScriptedRun run;
    writeTurnOfTheYear(run);
    run.keys(keys::mainMenu::AnnualMenu + keys::annualMenu::YearListing + keys::Yes + keys::line("026") +
             keys::line("1") + keys::line("e") + "{WAIT}" + keys::Yes);
    run.run(ledger::run);
    // The line breaks on both sides require a line holding just the month and the year.
    EXPECT_NE(run.printed().find("\r\nGENNAIO   2026\r\n"), std::string::npos) << run.printed();
}

TEST(CenturyYears, YearsFrom900AreStillThe1900s) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chartText());
    run.writeFile("CA992M12.CCA", monthFile(" 1000 ", " 500 ", {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 1500 "}}));
    // The end year is left empty here. The one month file present is December 992, so the printout
    // has a single year to name.
    run.keys(keys::mainMenu::AnnualMenu + keys::annualMenu::AnnualSummary + keys::Yes +
             keys::yearRange("992", "12", "", "12"));
    run.run(ledger::run);
    EXPECT_EQ(run.printed().rfind("Anno 1992   Mesi: ", 0), 0u) << run.printed();
}

}  // namespace
}  // namespace gestiva::ledger

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::monthFile;
using testing::screenHas;
namespace keys = test_support::keys::ledger;

// The whole years with a three-digit form run from 1900 (900) to 2899 (899). 1899 and 2900 lie
// just outside and are refused, as are the two-digit 92 and the letters abcd, before 2026 is taken
// as 026.
TEST(CenturyYears, MonthFileYearTypedEitherWay) {
    // The replies at "Anno (3 cfr) => " of the load until one is taken, and
    // the file it loads; wrong replies are asked again on the same row.
    const struct {
        std::string replies;
        const char* name;
    } cases[] = {
        {keys::line("026"), "CA026M03.CCA"},
        {keys::line("2026"), "CA026M03.CCA"},
        {keys::line("1992"), "CA992M03.CCA"},
        {keys::line("1899") + keys::line("2900") + keys::line("92") + keys::line("abcd") + keys::line("2026"),
         "CA026M03.CCA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replies);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        // Just the expected file is written, so a year read wrongly would look for a name that
        // does not exist and the load could not succeed.
        run.writeFile(c.name, monthFile(" 1000 ", " 500 ", {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 1500 "}}));
        // The save then offers the loaded file's name.
        run.keys(keys::mainMenu::EntryMenu + keys::entryMenu::Load + keys::drive() + keys::line("3") + c.replies +
                 keys::entryMenu::Save);
        run.run(ledger::run);
        EXPECT_TRUE(screenHas(run, std::string("In memoria c'e' il file ") + c.name)) << run.screenText();
    }
}

TEST(CenturyYears, AnnualYearsTypedEitherWay) {
    struct Case {
        const char* name;
        // Typed from the annual sub-menu on; the loop puts the main menu's key in front.
        std::string keys;
        const char* printedStart;  // empty: cancelled, nothing printed
    };
    // Unlike the load above, a year out of range is not asked again here: 1899 as the start or
    // 2900 as the end gives up the summary. The mixed case shows that the two ends of a range may
    // be typed in different forms.
    const Case cases[] = {
        {"the range in whole years",
         keys::annualMenu::AnnualSummary + keys::Yes + keys::yearRange("2025", "12", "2026", "1"),
         "Anno 2025   Mesi: "},
        {"the range mixed", keys::annualMenu::AnnualSummary + keys::Yes + keys::yearRange("025", "12", "2026", "1"),
         "Anno 2025   Mesi: "},
        {"a start year out of range", keys::annualMenu::AnnualSummary + keys::Yes + keys::line("1899"), ""},
        {"an end year out of range",
         keys::annualMenu::AnnualSummary + keys::Yes + keys::yearRange("2025", "12", "2900", ""), ""},
        {"the year listing",
         keys::annualMenu::YearListing + keys::Yes + keys::line("2026") + keys::line("1") + keys::line("e") + "{WAIT}" +
             keys::Yes,
         "\r\nGENNAIO   2026\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", chartText());
        // Both months exist in every case, so an empty printout comes from the refused year and
        // not from a lack of data.
        run.writeFile("CA025M12.CCA", monthFile(" 1000 ", " 500 ", {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 1500 "}}));
        run.writeFile("CA026M01.CCA", monthFile(" 2000 ", " 1500 ", {{" 2 ", " 1 ", "Stipendio", " 2000 ", " 3500 "}}));
        run.keys(keys::mainMenu::AnnualMenu + c.keys);
        run.run(ledger::run);
        // A search for an empty text succeeds in any printout, so the cancelled cases need a
        // comparison of their own.
        if (std::string(c.printedStart).empty())
            EXPECT_EQ(run.printed(), "");
        else
            EXPECT_NE(run.printed().find(c.printedStart), std::string::npos) << run.printed();
    }
}

}  // namespace
}  // namespace gestiva::ledger
