// SPDX-License-Identifier: GPL-3.0-or-later
// The year listing by account over the month files of one year.

#include <gtest/gtest.h>

#include <string>

#include "ledger_fixture.h"
#include "ledger/program.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::monthFile;
using testing::screenHas;
namespace keys = test_support::keys::ledger;

// January and February 991; the other months are missing.
void writeYear(ScriptedRun& run) {
    run.writeFile("GEN.ASC", chartText());
    // The last figure of each record is the running balance: 1000 + 2000 = 3000, then 3500, 2800
    // and 2800.5. The sign of the amount decides the side, so code 1 is Stipendio for income and
    // Affitto for expense. Changing an amount here changes the totals expected below.
    run.writeFile("CA991M01.CCA", monthFile(" 1800 ", " 1000 ",
                                            {{" 1 ", " 1 ", "Stipendio gennaio lungo", " 2000 ", " 3000 "},
                                             {" 2 ", " 2 ", "Regalo", " 500 ", " 3500 "},
                                             {" 3 ", " 1 ", "Affitto", "-700 ", " 2800 "},
                                             {" 4 ", " 1 ", "Rimborso", " .5 ", " 2800.5 "}}));
    // February opens at 2800.5, where January's last record left the balance. Expense 1 has no
    // record here and expense 2 has none in either month, which gives the listings their empty
    // months.
    run.writeFile("CA991M02.CCA", monthFile(" 970.5 ", " 2800.5 ",
                                            {{" 1 ", " 1 ", "Stipendio", " 1000 ", " 3800.5 "},
                                             {" 10 ", " 3 ", "Benzina", "-29.5 ", " 3771 "}}));
}

// The key that follows these answers the print question: "s" puts the listing on paper, "n" keeps
// it on the screen. Year, account and side (E or U) come next.
const std::string listingKeys = keys::mainMenu::AnnualMenu + keys::annualMenu::YearListing;
const std::string dashes = std::string(79, '-') + "\r\n";

// The closing parenthesis is added here, so callers pass the account with it still open, as in " 1
// (Stipendio".
std::string heading(const std::string& account) {
    return "\r\n\r\n\r\n\r\nConto " + account + ")\r\n" + dashes + dashes + "\r\n";
}
// Callers pad the month name to nine characters, so that the year falls in the same column for
// GENNAIO and FEBBRAIO.
std::string monthHead(const std::string& name) { return "\r\n" + name + " 1991\r\n" + dashes; }
// The amount comes already right-aligned in 13 characters, because the comparison with the paper
// is exact.
std::string monthTotal(const std::string& amount) { return "        =============\r\n>TOT => " + amount + "\r\n"; }

TEST(YearListing, OneIncomeAccountWithMonthAndYearTotals) {
    ScriptedRun run;
    writeYear(run);
    // The last "s" says yes to the closing question. The listing then returns to the menu, where
    // the keys run out.
    run.keys(listingKeys + "s991{ENTER}1{ENTER}e{ENTER}{WAIT}s");
    EXPECT_EQ(run.run(ledger::run).end, RunEnd::InputExhausted);
    // Operations are numbered by their position in the month file, from 0, so Rimborso, the fourth
    // record, is Op. 3. The long note is cut to 18 characters, which leaves its trailing blank.
    // The totals are 2000 + 0.5 = 2000.50 and, with February's 1000, 3000.50.
    const std::string expected = heading(" 1  (Stipendio") + monthHead("GENNAIO  ") +
                                 "Op.  0       2,000.00  Dat  1 Stipendio gennaio \r\n"
                                 "Op.  3           0.50  Dat  4 Rimborso\r\n" +
                                 monthTotal("     2,000.50") + "\r\n" + monthHead("FEBBRAIO ") +
                                 "Op.  0       1,000.00  Dat  1 Stipendio\r\n" + monthTotal("     1,000.00") +
                                 "\r\n"
                                 "\r\nTOTALE ANNUALE ==>      3,000.50\r\n";
    EXPECT_EQ(run.printed(), expected);
    EXPECT_EQ(run.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI");
}

TEST(YearListing, EveryExpenseAccountInTurn) {
    ScriptedRun run;
    writeYear(run);
    // Enter alone at the account question asks for the accounts in turn, here on the expense side.
    run.keys(listingKeys + "s991{ENTER}{ENTER}U{ENTER}{WAIT}s");
    run.run(ledger::run);
    // A month without rows (or below 1 in total) shows no month total.
    const std::string expected =
        heading(" 1  (Affitto") + monthHead("GENNAIO  ") + "Op.  2         700.00  Dat  3 Affitto\r\n" +
        monthTotal("       700.00") + "\r\n" + monthHead("FEBBRAIO ") + "\r\n" +
        "\r\nTOTALE ANNUALE ==>        700.00\r\n" + heading(" 2  (Spesa") + monthHead("GENNAIO  ") + "\r\n" +
        monthHead("FEBBRAIO ") + "\r\n" + "\r\nTOTALE ANNUALE ==>          0.00\r\n" + heading(" 3  (Auto") +
        monthHead("GENNAIO  ") + "\r\n" + monthHead("FEBBRAIO ") + "Op.  1          29.50  Dat 10 Benzina\r\n" +
        monthTotal("        29.50") + "\r\n" + "\r\nTOTALE ANNUALE ==>         29.50\r\n";
    EXPECT_EQ(run.printed(), expected);
}

TEST(YearListing, AccountChoices) {
    struct Case {
        const char* answers;
        const char* listed;  // accounts whose heading is printed
        // Text that must be absent from the paper: an account heading, or a month name in the
        // two-digit year case.
        const char* notListed;
    } cases[] = {
        // Every income account stops at account 3, which has no income name.
        {"991{ENTER}0{ENTER}E{ENTER}", "Conto  2  (Regali)", "Conto  3"},
        // Asked by number, an account without a name is listed all the same.
        {"991{ENTER}3{ENTER}E{ENTER}", "Conto  3  ()", "Conto  1"},
        {"991{ENTER}2.6{ENTER}U{ENTER}", "Conto  3  (Auto)", "Conto  2"},
        // Two digits give names the ledger never writes: headings and 0.
        {"91{ENTER}1{ENTER}E{ENTER}", "TOTALE ANNUALE ==>          0.00", "GENNAIO"},
    };
    for (const Case& c : cases) {
        ScriptedRun run;
        writeYear(run);
        run.keys(listingKeys + "s" + c.answers + "{WAIT}s");
        run.run(ledger::run);
        EXPECT_NE(run.printed().find(c.listed), std::string::npos) << c.answers;
        EXPECT_EQ(run.printed().find(c.notListed), std::string::npos) << c.answers;
    }
    // Wrong answers go back to the menu at once, printing nothing.
    for (const char* answers : {"1000{ENTER}", "-1{ENTER}", "991{ENTER}4{ENTER}", "991{ENTER}-1{ENTER}",
                                "991{ENTER}1{ENTER}{ENTER}", "991{ENTER}1{ENTER}X{ENTER}"}) {
        ScriptedRun run;
        writeYear(run);
        // No key is left after the wrong answer, so a pause on the way back would hold the run
        // before the menu and fail the row check below.
        run.keys(listingKeys + "s" + answers);
        run.run(ledger::run);
        EXPECT_EQ(run.printed(), "") << answers;
        EXPECT_EQ(run.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI") << answers;
    }
}

TEST(YearListing, ScreenRowsAndTheClosingQuestion) {
    ScriptedRun run;
    writeYear(run);
    // "x" asks again after three empty lines; "n" starts another listing
    // with the print flag kept off.
    run.keys(listingKeys + "n991{ENTER}1{ENTER}E{ENTER}{WAIT}xn");
    run.run(ledger::run);
    // On the screen two blanks stand before the note, on paper one. After "n" the dialogue resumes
    // at the year, without the print question.
    EXPECT_TRUE(screenHas(run,
                          "Op.  0       1,000.00  Dat  1  Stipendio\n"
                          "        =============\n"
                          ">TOT =>      1,000.00\n"
                          "\n"
                          "\n"
                          "TOTALE ANNUALE ==>      3,000.50\n"
                          "\n"
                          "\n"
                          "Hai finito (S/N) ? x\n"
                          "\n\n\n"
                          "Hai finito (S/N) ? n\n"
                          "\n"
                          "Anno (3 cifre) =>"));
    EXPECT_TRUE(run.printed().empty());
    // The note in light magenta, the amount in yellow.
    int row = 1;
    while (row < 25 && run.row(row).rfind("Op.  0", 0) != 0) ++row;
    // Row 25 means that no operation row was found; stopping here keeps the colour checks off an
    // unrelated row.
    ASSERT_LT(row, 25);
    // Column 12 is a blank to the left of the figure, so the colour must cover the amount's
    // padding too. Column 33 is the second letter of the note.
    EXPECT_EQ(run.screen().cell(row, 12).fg, 14);
    EXPECT_EQ(run.screen().cell(row, 33).fg, 13);
}

TEST(YearListing, QStopsEverythingAfterAMonthTotal) {
    ScriptedRun run;
    writeYear(run);
    run.keys(listingKeys + "s991{ENTER}{ENTER}E{ENTER}q{WAIT}s");
    run.run(ledger::run);
    const std::string printed = run.printed();
    // February, the year total and account 2 would all have followed.
    EXPECT_EQ(printed, heading(" 1  (Stipendio") + monthHead("GENNAIO  ") +
                           "Op.  0       2,000.00  Dat  1 Stipendio gennaio \r\n"
                           "Op.  3           0.50  Dat  4 Rimborso\r\n" +
                           monthTotal("     2,000.50"));
}

TEST(YearListing, DamagedMonthFileEndsTheListing) {
    ScriptedRun run;
    writeYear(run);
    // An empty file replaces the good one. It still counts as present, so its month heading is
    // shown before the notice, unlike the absent months, which are passed over.
    run.writeFile("CA991M02.CCA", "");
    run.keys(listingKeys + "n991{ENTER}1{ENTER}E{ENTER}");
    run.run(ledger::run);  // stops at the notice's key pause
    EXPECT_TRUE(screenHas(run, "FEBBRAIO  1991\n" + std::string(79, '-') + "\n\n\nIl file CA991M02.CCA e' sciupato\n"));
    ScriptedRun after;
    writeYear(after);
    after.writeFile("CA991M02.CCA", "");
    // "k" answers the notice's key pause. Printing is on this time so that the paper can show that
    // no year total came out.
    after.keys(listingKeys + "s991{ENTER}1{ENTER}E{ENTER}{WAIT}k");
    after.run(ledger::run);
    // No year total and no closing question: straight back to the menu.
    EXPECT_EQ(after.printed().find("TOTALE ANNUALE"), std::string::npos);
    EXPECT_EQ(after.row(2), std::string(27, ' ') + "SOTTO-MENU' STAMPE ANNUALI");
}

}  // namespace
}  // namespace gestiva::ledger
