// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting single operations: field by field with the current values,
// removal of the month's last operation, the range and "Hai finito"
// questions, and the closing save and calculation.

#include <gtest/gtest.h>

#include <string>

#include "ledger/program.h"
#include "platform/scripted.h"
#include "ledger_fixture.h"

namespace gestiva::ledger {
namespace {

using testing::chartText;
using testing::contains;
using testing::loadMarch;
using testing::marchFile;
namespace keys = test_support::keys::ledger;

// From the main menu: March loaded, the correction started.
const std::string correctMarch = loadMarch + keys::entryMenu::Correction;
// "Hai finito (S/N) ? " yes, save under the loaded name, no calculation.
const std::string finishAndSave = "Sssn";

std::string withRecord(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = file;
    text.replace(text.find(from), from.size(), to);
    return text;
}

void startMarch(ScriptedRun& run) {
    run.writeFile("GEN.ASC", chartText(30));
    run.writeFile("CA992M03.CCA", marchFile);
}

bool backAtEntryMenu(ScriptedRun& run) { return contains(run.row(2), "SOTTO-MENU' IMMISSIONI"); }

TEST(Correction, FieldByFieldWithTheCurrentValues) {
    ScriptedRun run;
    startMarch(run);
    run.keys(correctMarch + "1{ENTER}1{ENTER}" + "4{ENTER}{ENTER}Affitto aprile{ENTER}-2100{ENTER}");
    run.run(ledger::run);
    // Waiting at the key pause after the stored balance, not worked out again.
    const int bar = run.screen().cursorRow();
    EXPECT_EQ(run.row(bar - 9), std::string(78, '-'));
    EXPECT_EQ(run.row(bar - 8), "Operazione n.  1");
    EXPECT_EQ(run.row(bar - 7), "Data  3  >> NUOVA DATA 4");
    EXPECT_EQ(run.row(bar - 6), "Codice operaz.  1  >> Nuovo codice");
    EXPECT_EQ(run.row(bar - 5), "Note operaz. Affitto >> Nuove note Affitto aprile");
    EXPECT_EQ(run.row(bar - 4), "Importo -2000  >> Nuovo importo -2100");
    EXPECT_EQ(run.row(bar - 3), "S a l d o  17000");
    EXPECT_TRUE(contains(run.row(bar), "PREMI UN TASTO PER PROSEGUIRE"));
    // The current value in bright white, the arrow in light grey, the
    // typed text in black on light grey.
    EXPECT_EQ(run.screen().cell(bar - 7, 7).fg, 15);
    EXPECT_EQ(run.screen().cell(bar - 7, 12).fg, 7);
    EXPECT_EQ(run.screen().cell(bar - 7, 24).fg, 0);
    EXPECT_EQ(run.screen().cell(bar - 7, 24).bg, 7);
}

TEST(Correction, StoredValues) {
    struct Case {
        std::string name;
        std::string keys;  // from the range question on
        std::string file;  // the month file saved afterwards
    };
    const std::string opOne = " 3 \r 1 \rAffitto\r-2000 \r 17000 \r\n";
    const std::string opThree = " 15 \r 3 \rBenzina\r-1000 \r 18000 \r\n";
    const Case cases[] = {
        {"new values", "1{ENTER}1{ENTER}4{ENTER}{ENTER}Affitto aprile{ENTER}-2100{ENTER}x" + finishAndSave,
         withRecord(marchFile, opOne, " 4 \r 1 \rAffitto aprile\r-2100 \r 17000 \r\n")},
        {"Enter everywhere", "1{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}x" + finishAndSave, marchFile},
        // A day above 31 and a code above the chart are asked again; "?"
        // shows the accounts and asks again below them.
        {"asked again", "1{ENTER}1{ENTER}40{ENTER}5{ENTER}9{ENTER}?{ENTER}2{ENTER}{ENTER}{ENTER}x" + finishAndSave,
         withRecord(marchFile, opOne, " 5 \r 2 \rAffitto\r-2000 \r 17000 \r\n")},
        // Only "S" or "s" removes; the amount's sign is not checked against
        // the lists (income account 3 has no name). The last operation
        // ends the correction at once, so the month is saved from the menu.
        {"last kept", "3{ENTER}3{ENTER}{ENTER}si{ENTER}{ENTER}{ENTER}1000{ENTER}x5s",
         withRecord(marchFile, opThree, " 15 \r 3 \rBenzina\r 1000 \r 18000 \r\n")},
        {"last removed", "3{ENTER}3{ENTER}{ENTER}S{ENTER}" + finishAndSave, withRecord(marchFile, opThree, "")},
        // A date of 0 on a middle operation ends the month there.
        {"middle date 0", "2{ENTER}2{ENTER}0{ENTER}{ENTER}{ENTER}{ENTER}x" + finishAndSave,
         marchFile.substr(0, marchFile.find(" 10 \r 2 \r"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        startMarch(run);
        run.keys(correctMarch + c.keys);
        run.run(ledger::run);
        EXPECT_EQ(run.readFile("CA992M03.CCA"), c.file);
        EXPECT_TRUE(backAtEntryMenu(run));
    }
}

TEST(Correction, AskedAgainOnTheSameRow) {
    ScriptedRun run;
    startMarch(run);
    run.keys(correctMarch + "1{ENTER}1{ENTER}40{ENTER}5{ENTER}9{ENTER}2{ENTER}");
    run.run(ledger::run);
    const int note = run.screen().cursorRow();
    EXPECT_EQ(run.row(note - 2), "Data  40  >> NUOVA DATA 5");
    EXPECT_EQ(run.row(note - 1), "Codice operaz.  9  >> Nuovo codice 2");
    EXPECT_EQ(run.row(note), "Note operaz. Affitto >> Nuove note");
}

TEST(Correction, RangeLeftAtOnce) {
    for (const std::string range :
         {"{ENTER}", "2{ENTER}{ENTER}", "4{ENTER}3{ENTER}", "31{ENTER}", "-1{ENTER}", "1{ENTER}31{ENTER}"}) {
        SCOPED_TRACE(range);
        ScriptedRun run;
        startMarch(run);
        run.keys(correctMarch + range);
        run.run(ledger::run);
        EXPECT_TRUE(backAtEntryMenu(run));
    }
    // First 0 and last empty: slot 0 alone.
    ScriptedRun run;
    startMarch(run);
    run.keys(correctMarch + "0{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}x");
    run.run(ledger::run);
    EXPECT_TRUE(contains(run.screenText(), "Operazione n.  0\n"));
    EXPECT_FALSE(contains(run.screenText(), "Operazione n.  1\n"));
    EXPECT_EQ(run.row(run.screen().cursorRow()), "Hai finito (S/N) ?");
}

TEST(Correction, HaiFinitoAndTheClosingQuestions) {
    ScriptedRun run;
    startMarch(run);
    const std::string slotOne = "1{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}x";
    // "x" asks again, "N" asks for the range again; then "S", the save
    // and the calculation.
    run.keys(correctMarch + slotOne + "xN" + slotOne + "Ssss");
    run.run(ledger::run);
    EXPECT_TRUE(contains(run.screenText(), "CALCOLO DEL BILANCIO"));
    ScriptedRun before;
    startMarch(before);
    before.keys(correctMarch + slotOne + "xN");
    before.run(ledger::run);
    EXPECT_TRUE(
        contains(before.screenText(), "\nHai finito (S/N) ? x\n\nHai finito (S/N) ? N\n\nPrima operazione  =>"));
    ScriptedRun closing;
    startMarch(closing);
    closing.keys(correctMarch + slotOne + "S");
    closing.run(ledger::run);
    EXPECT_EQ(closing.row(closing.screen().cursorRow()), "Devo salvare i dati nel file mensile (S/N) ?");
    EXPECT_EQ(closing.row(closing.screen().cursorRow() - 2), "Hai finito (S/N) ? S");
}

}  // namespace
}  // namespace gestiva::ledger
