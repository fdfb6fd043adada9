// SPDX-License-Identifier: GPL-3.0-or-later
// "4 - CORREGGE": the listing with its signed capitals, the range rules,
// the field-by-field correction with days and numbers recomputed, and the
// calculation at the end.

#include <gtest/gtest.h>

#include "bank/correction.h"
#include "common/bank_day_count.h"
#include "common/bank_interest.h"
#include "bank_run.h"
#include "platform/run_error.h"

namespace gestiva::bank {
namespace {

using testing::rowWith;
namespace key = testing::key;

// The worked example with a note row and a credit after it:
// 1 "A" 1000 on 1/1, 2 "D" 400 on 1/7, 3 a note, 4 "A" 200 on 4/4;
// closing row 5.
struct Correction : ::testing::Test {
    ScriptedRun run;
    BankProgram p{run.machine()};

    void SetUp() override {
        BankAccount& a = p.account;
        a.tableExists = true;
        a.rows.resize(11);
        a.maxRows = 10;
        a.closingRow = 5;
        a.rate = 5;
        struct Row {
            const char *date, *description, *side;
            float capital, day, month;
        } rows[] = {{"1/1", "Ns.resid. CRED/DEB", "A", 1000, 1, 1},
                    {"2/7", "prelievo", "D", 400, 1, 7},
                    {"3/3", "nota", "*", 0, 0, 0},
                    {"4/4", "bonifico", "A", 200, 4, 4}};
        for (std::size_t r = 1; r <= 4; ++r) {
            Movement& m = a.rows[r];
            m.dateText = rows[r - 1].date;
            m.description = rows[r - 1].description;
            m.side = rows[r - 1].side;
            m.capital = rows[r - 1].capital;
            m.valueDay = rows[r - 1].day;
            m.valueMonth = rows[r - 1].month;
            if (m.side != "*") m.days = dayCount(m.valueDay, m.valueMonth);
            setMovementNumbers(m);
        }
        calculateInterest(a);
    }

    // Runs the correction with `keys`; false when it was still asking.
    bool correct(const std::string& keys) {
        run.keys(keys);
        try {
            correctMovements(p);
            return true;
        } catch (const InputExhausted&) {
            return false;
        }
    }
    int rowsAsked() const {
        int n = 0;
        for (int r = 1; r <= 25; ++r)
            if (run.row(r).starts_with("  ------------>")) ++n;
        return n;
    }
};

// The replies for one row: date, note, side, capital, value date.
std::string rowReplies(const std::string& side, const std::string& capital, const std::string& date) {
    return key::movement("9/9", "nuova", side, capital, date);
}
// The interest questions kept, and the closing pause.
const std::string kCalculation = key::interest() + key::AnyKey;

TEST_F(Correction, ListingShowsSignedCapitals) {
    EXPECT_FALSE(correct("{WAIT}"));
    EXPECT_EQ(run.row(6), "  N. Note                      Capitale");
    EXPECT_EQ(run.row(7), std::string(39, '-'));
    EXPECT_EQ(run.row(8), "  1  Ns.resid. CRED/DEB       -1,000.00");
    EXPECT_EQ(run.row(9), "  2  prelievo                   +400.00");
    EXPECT_EQ(run.row(10), "  3  nota                         +0.00");  // a note row shows 0
    EXPECT_EQ(run.row(11), "  4  bonifico                   -200.00");
    EXPECT_EQ(run.row(12), "  5  BILANCIO NUMERI              +0.00");
    EXPECT_EQ(run.row(15), "Inizio ?");
}

TEST_F(Correction, OneRowWithDaysAndNumbersRecomputed) {
    // "Inizio" 3, empty "Fine": row 3 only, made a debit of 50 valued 3/3.
    ASSERT_TRUE(correct("{WAIT}" + key::rowRange("3") + rowReplies("d", "50", "3,3") + kCalculation));
    EXPECT_EQ(rowsAsked(), 1);
    const Movement& m = p.account.rows[3];
    EXPECT_EQ(m.dateText, "9/9");
    EXPECT_EQ(m.description, "nuova");
    EXPECT_EQ(m.side, "D");
    EXPECT_EQ(m.capital, 50.0f);
    EXPECT_EQ(m.days, 303.0f);
    EXPECT_EQ(m.debitNumbers, 15150.0f);
    EXPECT_EQ(m.creditNumbers, 0.0f);
    EXPECT_EQ(p.account.rows[3].balanceAmount, 550.0f);  // the calculation ran
    EXPECT_NE(rowWith(run, "Giorni  303"), 0) << run.screenText();
}

TEST_F(Correction, PromptsShowTheCurrentValues) {
    EXPECT_FALSE(correct("{WAIT}" + key::rowRange("2") + "2/7{ENTER}prelievo{ENTER}D{ENTER}{ENTER}"));
    EXPECT_EQ(run.row(18), "");
    EXPECT_EQ(run.row(19), "  ------------> 2  <------------");
    EXPECT_EQ(run.row(20), "");
    EXPECT_EQ(run.row(21), "Data 2/7 >? 2/7");
    EXPECT_EQ(run.row(22), "Note prelievo >? prelievo");
    EXPECT_EQ(run.row(23), "Segno D >? D");
    EXPECT_EQ(run.row(24), "Capitale  400  >?");
    EXPECT_EQ(run.row(25), "Valuta (giorni,mesi)  1 / 7  >?");
}

TEST_F(Correction, RangeRules) {
    struct Case {
        std::string start, end;
        int asked;  // rows corrected
        bool calculation;
    } cases[] = {
        {"5", "2", 1, true},                          // start above end: the start row only
        {"4", "99", 2, true},                         // end above the closing row: rows 4 and 5
        {"7", "", 0, true},                           // start above the closing row: no row, the calculation runs
        {"0", "0", 0, false},                         // nothing at all
        {"", "", 0, false},   {"-3", "2", 0, false},  // a start row below 0 names no row
    };
    for (const Case& c : cases) {
        ScriptedRun fresh;
        BankProgram q{fresh.machine()};
        q.account = p.account;
        std::string keys = "{WAIT}" + key::rowRange(c.start, c.end);
        for (int i = 0; i < c.asked; ++i) keys += rowReplies("a", "10", "1,1");
        keys += c.calculation ? kCalculation : "k";
        fresh.keys(keys);
        // Each row asked takes exactly its five replies: the function ends
        // with no key left over and none missing.
        correctMovements(q);
        bool calculated = false;
        for (int r = 1; r <= 25; ++r)
            if (fresh.row(r).starts_with("Finiti i calcoli.")) calculated = true;
        EXPECT_EQ(calculated, c.calculation) << c.start << "," << c.end;
        EXPECT_EQ(fresh.frontEnd().keysLeft(), 0u) << c.start << "," << c.end;
    }
}

TEST_F(Correction, EnterKeepsEachFieldAndATypedValueReplacesIt) {
    // Row 2 is "2/7" "prelievo", "D" 400 valued 1/7: 183 days.
    struct Row {
        std::string date, note, side;
        float capital, valueDay, valueMonth, days, debitNumbers, creditNumbers;
    };
    struct Case {
        const char* name;
        int row;
        std::string date, note, side, capital, valueDate;  // the replies
        Row after;
    };
    const Case cases[] = {
        {"Enter everywhere", 2, "", "", "", "", "", {"2/7", "prelievo", "D", 400, 1, 7, 183, 73200, 0}},
        {"a date", 2, "3/7", "", "", "", "", {"3/7", "prelievo", "D", 400, 1, 7, 183, 73200, 0}},
        {"a note", 2, "", "contanti", "", "", "", {"2/7", "contanti", "D", 400, 1, 7, 183, 73200, 0}},
        {"the other side", 2, "", "", "a", "", "", {"2/7", "prelievo", "A", 400, 1, 7, 183, 0, 73200}},
        {"a capital", 2, "", "", "", "50", "", {"2/7", "prelievo", "D", 50, 1, 7, 183, 9150, 0}},
        {"a value date", 2, "", "", "", "", "1,10", {"2/7", "prelievo", "D", 400, 1, 10, 91, 36400, 0}},
        {"a side of neither kind", 2, "", "", "x", "500", "5,5", {"2/7", "prelievo", "*", 0, 0, 0, 0, 0, 0}},
        {"Enter at a note row's side", 3, "", "", "", "70", "1,1", {"3/3", "nota", "*", 0, 0, 0, 0, 0, 0}},
        {"a note row made a debit", 3, "", "", "+", "70", "1,12", {"3/3", "nota", "D", 70, 1, 12, 30, 2100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun fresh;
        BankProgram q{fresh.machine()};
        q.account = p.account;
        fresh.keys("{WAIT}" + key::rowRange(std::to_string(c.row)) +
                   key::movement(c.date, c.note, c.side, c.capital, c.valueDate) + kCalculation);
        correctMovements(q);
        const Movement& m = q.account.rows[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(m.dateText, c.after.date);
        EXPECT_EQ(m.description, c.after.note);
        EXPECT_EQ(m.side, c.after.side);
        EXPECT_EQ(m.capital, c.after.capital);
        EXPECT_EQ(m.valueDay, c.after.valueDay);
        EXPECT_EQ(m.valueMonth, c.after.valueMonth);
        EXPECT_EQ(m.days, c.after.days);
        EXPECT_EQ(m.debitNumbers, c.after.debitNumbers);
        EXPECT_EQ(m.creditNumbers, c.after.creditNumbers);
        EXPECT_EQ(fresh.frontEnd().keysLeft(), 0u);
    }
}

TEST_F(Correction, SideChangeMovesTheNumbers) {
    // Row 2 from "D" to "A", capital and value date kept by empty replies.
    ASSERT_TRUE(correct("{WAIT}" + key::rowRange("2") + key::movement("2/7", "prelievo", "-", "", "") + kCalculation));
    const Movement& m = p.account.rows[2];
    EXPECT_EQ(m.side, "A");
    EXPECT_EQ(m.capital, 400.0f);
    EXPECT_EQ(m.days, 183.0f);
    EXPECT_EQ(m.creditNumbers, 73200.0f);
    EXPECT_EQ(m.debitNumbers, 0.0f);
}

TEST_F(Correction, KeyDuringTheListingStartsThereUpToTheClosingRow) {
    // The key comes at the first poll, after row 1 is listed: rows 1 to 5.
    std::string keys = "x";
    for (int i = 0; i < 5; ++i) keys += rowReplies("a", "10", "1,1");
    ASSERT_TRUE(correct(keys + kCalculation));
    EXPECT_EQ(rowWith(run, "Inizio"), 0);
    EXPECT_EQ(p.account.entryStart, 1.0f);
    EXPECT_EQ(p.account.rows[4].side, "A");
    EXPECT_EQ(p.account.rows[4].description, "nuova");
}

TEST_F(Correction, MonthAboveTwelveFailsWithFour) {
    try {
        correct("{WAIT}" + key::rowRange("2") + rowReplies("d", "", "1,13"));
        FAIL() << "no failure";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::OutOfMonth);
    }
}

TEST_F(Correction, NothingInMemory) {
    p.account = BankAccount{};
    ASSERT_TRUE(correct(key::AnyKey));
    EXPECT_EQ(run.row(6), "Non \u00E8 presente nessun file in memoria");
}

}  // namespace
}  // namespace gestiva::bank

namespace gestiva::bank {
namespace {

TEST(CorrectionScreen, FailedRowIsAskedAgainOnRepeat) {
    ScriptedRun run;
    run.keys(testing::workedExampleEntry() + key::choose(key::mainMenu::Correct) + key::rowRange("2") +
             key::movement("2/7", "prelievo", "D", "", "1,13") + key::Repeat);
    run.run(bank::run);
    const int error = testing::rowWith(run, "E R R O R E  :  4  alla linea  410");
    ASSERT_NE(error, 0) << run.screenText();
    EXPECT_EQ(run.row(error + 1), "mese oltre il 12");
    EXPECT_EQ(run.row(error + 5), "  ------------> 2  <------------");
    EXPECT_EQ(run.row(error + 7), "Data 2/7 >?");
}

}  // namespace
}  // namespace gestiva::bank

namespace gestiva::bank {
namespace {

TEST(CorrectionScreen, SavedFileHoldsTheRowAsCorrected) {
    // Row 2 of the worked example with only a new capital typed: its date,
    // note, side and value date stay, and the file says so.
    ScriptedRun run;
    run.keys(testing::workedExampleEntry() + key::choose(key::mainMenu::Correct) + key::rowRange("2") +
             key::movement("", "", "", "250", "") + key::interest() + key::AnyKey + key::save("26", "1"));
    run.run(bank::run);
    const std::string file = run.readFile("C0010026.ASC");
    const std::string row2 =
        "\r\n2/7,prelievo,D,A\r\n 250           750           1             7             183 \r\n"
        " 45750 \r\n";
    EXPECT_NE(file.find(row2), std::string::npos) << file;
}

}  // namespace
}  // namespace gestiva::bank
