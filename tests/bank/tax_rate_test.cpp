// SPDX-License-Identifier: GPL-3.0-or-later
// The account's own tax rate: kept through the load, a further entry, its
// recalculation, the statement and the save, at 26 % (the rate banks take
// today) and at 0 %; a rate typed at the statement is applied there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_run.h"

namespace gestiva::bank {
namespace {

namespace key = testing::key;
using testing::rowWith;

const std::string kSave = key::save("26", "1");
const std::string kLoad = key::load("26", "1");

// The worked example (gross interest 40.52777862548828) computed with the
// tax percentage `tax`, then saved as account 1 of 2026.
std::string workedExampleSavedAt(const std::string& tax) {
    return key::newAccount("10") + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1,7") +
           key::EndOfEntry + key::interest("5", tax) + key::AnyKey + kSave;
}

// The last row of the screen that begins with `start`, or "".
std::string lastRowBeginning(ScriptedRun& run, const std::string& start) {
    std::string last;
    for (int r = 1; r <= 25; ++r)
        if (run.row(r).starts_with(start)) last = run.row(r);
    return last;
}

// The tax percentage on line 2 of a bank file (the last of its nine
// numbers, after the rate 5) and the interest row's capital, the net
// interest.
struct FileFigures {
    std::string header;
    std::string netInterest;
};
FileFigures figuresOf(const std::string& file) {
    const std::vector<std::string> lines = test_support::crlfLines(file);
    FileFigures f;
    if (lines.size() > 1) f.header = lines[1];
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "31/12,Interessi,A,") f.netInterest = lines[i + 1].substr(0, lines[i + 1].find("  "));
    return f;
}

TEST(TaxRate, StaysTheAccountsOwnThroughLoadEntryStatementAndSave) {
    struct Case {
        std::string tax;
        std::string net;         // the interest row's capital in the file
        std::string taxLine;     // the statement's tax line; empty: none
        std::string resultLine;  // the statement's result
    } cases[] = {
        // 26 x 40.52777862548828 / 100 is stored as 10.537222862243652.
        {"26", " 29.99055480957031",
         "- Ritenuta fiscale  26  % =  10.53722286224365   (= Interessi netti  29.99055576324463  )",
         " Risultato        +629.99"},
        {"0", " 40.52777862548828", "", " Risultato        +640.53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tax);
        const std::string prompt = "Ritenuta fiscale ( " + c.tax + "  ) ?";
        const std::string header = " 5             " + c.tax + " ";

        ScriptedRun first;
        first.keys(workedExampleSavedAt(c.tax));
        first.run(bank::run);
        const std::string saved = first.readFile("C0010026.ASC");
        EXPECT_TRUE(figuresOf(saved).header.ends_with(header)) << figuresOf(saved).header;
        EXPECT_EQ(figuresOf(saved).netInterest, c.net) << saved;

        // The load offers the file's rate.
        ScriptedRun loaded;
        loaded.writeFile("C0010026.ASC", saved);
        loaded.keys(kLoad + key::line(""));
        loaded.run(bank::run);
        EXPECT_EQ(lastRowBeginning(loaded, "Ritenuta fiscale"), prompt) << loaded.screenText();

        // A note row entered after the load: the recalculation offers the
        // account's rate again, not 30.
        const std::string entered = kLoad + key::interest() + key::AnyKey + key::choose(key::mainMenu::Movements) +
                                    key::AnyKey + key::line("3/9") + key::line("nota") + key::line("*") +
                                    key::EndOfEntry + key::line("");
        ScriptedRun entry;
        entry.writeFile("C0010026.ASC", saved);
        entry.keys(entered);
        entry.run(bank::run);
        EXPECT_EQ(lastRowBeginning(entry, "Ritenuta fiscale"), prompt) << entry.screenText();

        // Enter there, the save and the statement: the file and the
        // statement state the same rate and the same interest.
        ScriptedRun statement;
        statement.writeFile("C0010026.ASC", saved);
        statement.keys(entered + key::line("") + key::AnyKey + kSave + key::choose(key::mainMenu::Statement));
        statement.run(bank::run);
        EXPECT_EQ(lastRowBeginning(statement, "Ritenuta fiscale"), prompt) << statement.screenText();
        const std::string again = statement.readFile("C0010026.ASC");
        EXPECT_TRUE(figuresOf(again).header.ends_with(header)) << figuresOf(again).header;
        EXPECT_EQ(figuresOf(again).netInterest, c.net) << again;

        ScriptedRun summary;
        summary.writeFile("C0010026.ASC", saved);
        summary.keys(entered + key::line("") + key::AnyKey + kSave + key::statement() + "NNk");
        summary.run(bank::run);
        const int r = rowWith(summary, "Interessi =");
        ASSERT_NE(r, 0) << summary.screenText();
        EXPECT_EQ(summary.row(r), "Interessi =  40.52777862548828");
        if (c.taxLine.empty()) {
            EXPECT_EQ(summary.row(r + 1), c.resultLine);
        } else {
            // The tax line is longer than the screen and goes on below.
            EXPECT_EQ(summary.row(r + 1) + summary.row(r + 2), c.taxLine);
            EXPECT_EQ(summary.row(r + 3), c.resultLine);
        }
    }
}

TEST(TaxRate, ResetAndNewAccountStartAtThirty) {
    // An account at 26, then "8 - AZZERA" and a new entry: 30 is offered.
    ScriptedRun run;
    run.keys(workedExampleSavedAt("26") + key::choose(key::mainMenu::Reset) + key::newAccount("10") +
             key::opening("A", "1000") + key::EndOfEntry + key::line(""));
    run.run(bank::run);
    EXPECT_EQ(lastRowBeginning(run, "Ritenuta fiscale"), "Ritenuta fiscale ( 30  ) ?") << run.screenText();
}

TEST(TaxRate, RateTypedAtTheStatementIsAppliedAndSaved) {
    // Computed at 26, 40 typed at the statement: the summary states 40
    // with its own figures, the next prompts offer 40, the save writes 40
    // and the net interest at 40, and leaving asks first (the figures are
    // no longer those of the file).
    const std::string shown = workedExampleSavedAt("26") + key::statement("40") + "NNk";
    const std::string typed = shown + key::AnyKey;
    ScriptedRun summary;
    summary.keys(shown);
    summary.run(bank::run);
    const int r = rowWith(summary, "Interessi =");
    ASSERT_NE(r, 0) << summary.screenText();
    // 40 x 40.52777862548828 / 100 is stored as 16.211111068725586.
    EXPECT_EQ(summary.row(r + 1) + summary.row(r + 2),
              "- Ritenuta fiscale  40  % =  16.21111106872559   (= Interessi netti  24.3166675567627  )");
    EXPECT_EQ(summary.row(r + 3), " Risultato        +624.32");

    ScriptedRun asked;
    asked.keys(typed + key::mainMenu::Leave);
    EXPECT_EQ(asked.run(bank::run).end, RunEnd::InputExhausted);
    EXPECT_NE(rowWith(asked, "Il conto in memoria non e' salvato: esco lo stesso (S/N) ?"), 0) << asked.screenText();

    ScriptedRun saved;
    saved.keys(typed + kSave + key::choose(key::mainMenu::Statement));
    saved.run(bank::run);
    EXPECT_EQ(lastRowBeginning(saved, "Ritenuta fiscale"), "Ritenuta fiscale ( 40  ) ?") << saved.screenText();
    const FileFigures f = figuresOf(saved.readFile("C0010026.ASC"));
    EXPECT_TRUE(f.header.ends_with(" 5             40 ")) << f.header;
    EXPECT_EQ(f.netInterest, " 24.3166675567627");

    // Enter at the statement changes nothing: no question at leaving.
    ScriptedRun kept;
    kept.keys(workedExampleSavedAt("26") + key::statement() + "NNk" + key::AnyKey + key::mainMenu::Leave);
    EXPECT_EQ(kept.run(bank::run).end, RunEnd::Returned) << kept.screenText();
}

}  // namespace
}  // namespace gestiva::bank
