// SPDX-License-Identifier: GPL-3.0-or-later
// The scalar interest calculation: the worked example and the edge cases in
// the long number form, and a check of the order of the single-precision
// roundings against an independent computation over random accounts.

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/bank_account.h"
#include "common/bank_day_count.h"
#include "common/bank_interest.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva::bank {
namespace {

// One movement as a test states it: the side ("A" credit, "D" debit, "*" a note), the capital and
// the value date. accountOf derives the days and the numbers from these; for a "*" row it ignores
// the date, so the zeros given there are mere fillers.
struct TypedRow {
    const char* side;
    float capital;
    float valueDay;
    float valueMonth;
};

// An account of `rows` movements (row 1 first), with room for the closing
// rows, as the entry leaves it.
BankAccount accountOf(const std::vector<TypedRow>& rows, float rate, float tax) {
    // Rows count from 1, so element 0 is unused and the table needs three more elements for the
    // closing rows: numbers balance, interest and final balance. Two movements give 6 elements,
    // with the movements in 1 and 2, closingRow 3, the interest in 4, the final balance in 5 and
    // maxRows 5, the last usable index.
    BankAccount a;
    a.tableExists = true;
    a.rows.resize(rows.size() + 4);
    a.maxRows = static_cast<float>(rows.size() + 3);
    a.closingRow = static_cast<float>(rows.size() + 1);
    a.rate = rate;
    a.taxPercent = tax;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Movement& m = a.rows[i + 1];
        m.side = rows[i].side;
        m.capital = rows[i].capital;
        // A note row has no value date. Calling dayCount with its month 0 would raise BadIndex, so
        // its date and days keep the values a new Movement has.
        if (m.side != "*") {
            m.valueDay = rows[i].valueDay;
            m.valueMonth = rows[i].valueMonth;
            m.days = dayCount(m.valueDay, m.valueMonth);
        }
        // Has to come after the side, capital and days are set: the numbers are capital times
        // days, put in the credit or the debit column according to the side.
        setMovementNumbers(m);
    }
    return a;
}

// Gives the value as text with up to 16 significant digits, more than a float carries, so a result
// that is off by one rounding step shows up as a different string. The text has a space at each
// end, as in " 600 ".
std::string L(float v) { return longNumber(v); }

// Traces one account through all three closing rows. The credit numbers are 1000 * 365 = 365000
// and the debit numbers 400 * 183 = 73200, so the balance is 291800. At 5 percent that gives
// 291800 * 5 / 36000 = 40.5278 gross; less 30 percent tax (12.1583) it leaves 28.3694, and 600 +
// 28.3694 = 628.3694.
TEST(Interest, WorkedExample) {
    BankAccount a = accountOf({{"A", 1000, 1, 1}, {"D", 400, 1, 7}}, 5, 30);
    EXPECT_EQ(a.rows[1].creditNumbers, 365000.0f);
    EXPECT_EQ(a.rows[2].debitNumbers, 73200.0f);
    calculateInterest(a);
    EXPECT_EQ(a.rows[2].balanceSide, "A");
    EXPECT_EQ(L(a.rows[2].balanceAmount), " 600 ");
    const Movement& numbers = a.rows[3];
    EXPECT_EQ(numbers.description, "BILANCIO NUMERI");
    EXPECT_EQ(numbers.dateText, "31/12");
    EXPECT_EQ(numbers.side, "");
    // The difference is entered on the weaker side to make the columns agree: 73200 + 291800 =
    // 365000 in debit, equal to the credit total checked below.
    EXPECT_EQ(L(numbers.debitNumbers), " 291800 ");
    EXPECT_EQ(numbers.creditNumbers, 0.0f);
    EXPECT_EQ(numbers.balanceSide, "A");
    EXPECT_EQ(numbers.balanceAmount, 600.0f);
    EXPECT_EQ(L(a.debitTotal), " 365000 ");
    EXPECT_EQ(L(a.creditTotal), " 365000 ");
    EXPECT_EQ(L(a.grossInterest), " 40.52777862548828 ");
    EXPECT_EQ(L(a.taxAmount), " 12.15833377838135 ");
    const Movement& interest = a.rows[4];
    EXPECT_EQ(interest.description, "Interessi");
    EXPECT_EQ(interest.side, "A");
    EXPECT_EQ(L(interest.capital), " 28.36944580078125 ");
    EXPECT_EQ(L(a.result), " 628.3694458007812 ");
    const Movement& final = a.rows[5];
    EXPECT_EQ(final.description, "Ns.resid. CRED/DEB");
    EXPECT_EQ(final.side, "A");
    EXPECT_EQ(L(final.capital), " 628.3694458007812 ");
    EXPECT_EQ(final.balanceSide, "");
    EXPECT_EQ(interest.balanceAmount, 0.0f);
}

// With no movement after row 1 the whole 365000 is the numbers balance, and the closing rows move
// up to 2, 3 and 4. The net interest is 50.6944 - 15.2083 = 35.4861.
TEST(Interest, OnlyTheOpeningBalance) {
    BankAccount a = accountOf({{"A", 1000, 1, 1}}, 5, 30);
    calculateInterest(a);
    EXPECT_EQ(L(a.rows[2].debitNumbers), " 365000 ");
    EXPECT_EQ(L(a.grossInterest), " 50.69444274902344 ");
    EXPECT_EQ(L(a.taxAmount), " 15.20833301544189 ");
    EXPECT_EQ(L(a.rows[3].capital), " 35.48611068725586 ");
    EXPECT_EQ(a.rows[4].side, "A");
    EXPECT_EQ(L(a.rows[4].capital), " 1035.486083984375 ");
}

// Both rows bear 36500 numbers on opposite sides, so neither side earns interest. The interest row
// then has an empty side, while the final balance of zero is marked "*", as a running balance of
// zero is.
TEST(Interest, EqualTotalsGiveNoInterest) {
    BankAccount a = accountOf({{"D", 100, 1, 1}, {"A", 100, 1, 1}}, 5, 30);
    calculateInterest(a);
    EXPECT_EQ(a.rows[2].balanceSide, "*");
    EXPECT_EQ(a.numbersBalance, 0.0f);
    EXPECT_EQ(a.rows[3].debitNumbers, 0.0f);
    EXPECT_EQ(a.rows[3].creditNumbers, 0.0f);
    EXPECT_EQ(a.rows[4].side, "");
    EXPECT_EQ(a.rows[4].capital, 0.0f);
    EXPECT_EQ(a.grossInterest, 0.0f);
    EXPECT_EQ(a.rows[5].side, "*");
    EXPECT_EQ(a.rows[5].capital, 0.0f);
}

// The balance goes A 100, D 50, zero with "*", D 20, and stays D 20 over the note.
TEST(Interest, RunningBalanceTurnsAndPassesThroughZero) {
    // A debit larger than the credit balance turns it to debit; a movement
    // equal to the balance gives 0 with side "*"; the next takes its own
    // side; a note row carries the balance unchanged.
    BankAccount a =
        accountOf({{"A", 100, 1, 1}, {"D", 150, 2, 1}, {"A", 50, 3, 1}, {"D", 20, 4, 1}, {"*", 0, 0, 0}}, 5, 30);
    calculateInterest(a);
    EXPECT_EQ(a.rows[2].balanceSide, "D");
    EXPECT_EQ(a.rows[2].balanceAmount, 50.0f);
    EXPECT_EQ(a.rows[3].balanceSide, "*");
    EXPECT_EQ(a.rows[3].balanceAmount, 0.0f);
    EXPECT_EQ(a.rows[4].balanceSide, "D");
    EXPECT_EQ(a.rows[4].balanceAmount, 20.0f);
    EXPECT_EQ(a.rows[5].balanceSide, "D");
    EXPECT_EQ(a.rows[5].balanceAmount, 20.0f);
    EXPECT_EQ(a.rows[6].balanceSide, "D");  // the numbers-balance row copies it
}

// The side of the interest follows the numbers balance, not the final capital balance, and the tax
// is deducted from debit interest as well.
TEST(Interest, DebitInterestStillPaysTheTax) {
    // Debit balance 1000 all year: debit interest, the net interest added to
    // the debit balance.
    BankAccount a = accountOf({{"D", 1000, 1, 1}}, 5, 30);
    calculateInterest(a);
    EXPECT_EQ(L(a.rows[2].creditNumbers), " 365000 ");
    EXPECT_EQ(a.rows[3].side, "D");
    EXPECT_EQ(L(a.taxAmount), " 15.20833301544189 ");
    EXPECT_EQ(a.rows[4].side, "D");
    EXPECT_EQ(L(a.rows[4].capital), " 1035.486083984375 ");
    // Against a credit balance the debit interest is taken off.
    BankAccount b = accountOf({{"A", 100, 1, 1}, {"D", 1000, 1, 1}, {"A", 1000, 31, 12}}, 5, 30);
    // The last credit is dated 31/12 and so bears 0 days: it restores the capital balance to A 100
    // but adds no numbers. Debit numbers exceed credit by 365000 - 36500 = 328500, giving 45.625
    // gross, 31.9375 net, and a final credit of 100 - 31.9375 = 68.0625.
    calculateInterest(b);
    EXPECT_EQ(b.rows[3].balanceSide, "A");
    EXPECT_EQ(b.rows[5].side, "D");
    EXPECT_EQ(b.rows[6].side, "A");
    EXPECT_GT(b.rows[5].capital, 0.0f);
    EXPECT_EQ(b.rows[6].capital, 100.0f - b.rows[5].capital);
}

// A calculation can be repeated on the same account after a change of rate. The totals start
// afresh and the closing rows are overwritten, not counted as movements, so the third run gives
// the same 628.3694 as a single one.
TEST(Interest, ZeroRateAndRepeatedRuns) {
    BankAccount a = accountOf({{"A", 1000, 1, 1}, {"D", 400, 1, 7}}, 0, 30);
    calculateInterest(a);
    EXPECT_EQ(a.grossInterest, 0.0f);
    EXPECT_EQ(a.rows[5].capital, 600.0f);
    a.rate = 5;
    calculateInterest(a);
    calculateInterest(a);
    EXPECT_EQ(L(a.result), " 628.3694458007812 ");
    EXPECT_EQ(L(a.rows[4].debitNumbers), " 0 ");
    EXPECT_EQ(L(a.rows[3].debitNumbers), " 291800 ");
}

TEST(Interest, ValuesBeyondSinglePrecisionAreTheOverflowFailure) {
    // A rate so high that the interest leaves single precision, and
    // numbers whose total does: failure 6, never an infinity stored.
    const std::vector<TypedRow> fourLarge(4, TypedRow{"A", 3e35f, 1, 1});  // numbers 1.1E+38 each
    // Three such rows total about 3.29E+38 and still fit below the largest float, about 3.40E+38;
    // the fourth brings the total to 4.38E+38. Each row passes setMovementNumbers by itself, so
    // the failure arises in the totals.
    for (const auto& [rows, rate] :
         {std::pair{std::vector<TypedRow>{{"A", 1000, 1, 1}}, 3e38f}, std::pair{fourLarge, 5.0f}}) {
        BankAccount a = accountOf(rows, rate, 30);
        try {
            calculateInterest(a);
            // ADD_FAILURE records the miss without leaving the test, so the infinity checks below
            // and the other case still run.
            ADD_FAILURE() << "no failure for " << rows.size() << " rows, rate " << rate;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), 6);
        }
        EXPECT_FALSE(std::isinf(a.grossInterest));
        EXPECT_FALSE(std::isinf(a.debitTotal) || std::isinf(a.creditTotal));
    }
    // A capital whose numbers alone leave single precision.
    Movement m;
    m.side = "A";
    m.capital = 3e38f;
    m.days = 365;
    EXPECT_THROW(setMovementNumbers(m), RunError);
}

TEST(Interest, ClosingRowsOutsideTheTableFail) {
    BankAccount a = accountOf({{"A", 1000, 1, 1}}, 5, 30);
    // One movement gives maxRows 4, so closingRow becomes 3 and the final balance would need row
    // 5, while the last element is 4.
    a.closingRow = a.maxRows - 1;  // the final-balance row would be past the end
    try {
        calculateInterest(a);
        FAIL() << "no failure";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::BadIndex);
    }
    // A balance pass would have set this to "A". The closing rows must therefore be checked before
    // the first write, so that a failed calculation leaves the account as it was.
    EXPECT_EQ(a.rows[1].balanceSide, "");  // nothing was changed
}

// The result is 366 less the day's place in a year whose February has 29 days. For 1/7 the place
// is 182 + 1 = 183, which leaves 183 days; 1/1 leaves 365 and 31/12 leaves 0.
TEST(DayCount, FixedCalendarOf366Days) {
    struct Case {
        float day, month, days;
    } cases[] = {{1, 1, 365}, {15, 3, 291}, {29, 2, 306}, {28, 2, 307}, {1, 7, 183}, {30, 6, 184}, {31, 12, 0}};
    for (const Case& c : cases) EXPECT_EQ(dayCount(c.day, c.month), c.days) << c.day << "/" << c.month;
}

// The two ends fail with different numbers: month 13 is OutOfMonth, month 0 is BadIndex. A caller
// that tells them apart depends on this.
TEST(DayCount, MonthOutsideTheYearFails) {
    try {
        dayCount(1, 13);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::OutOfMonth);
    }
    try {
        dayCount(1, 0);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::BadIndex);
    }
}

// 29/2 is accepted without regard to the year, in keeping with the fixed calendar. Day and month
// are floats, so a fractional value can arrive here and has to be refused.
TEST(DayCount, ValueDateChecks) {
    EXPECT_TRUE(isValidValueDate(29, 2));
    EXPECT_TRUE(isValidValueDate(31, 12));
    EXPECT_FALSE(isValidValueDate(31, 4));
    EXPECT_FALSE(isValidValueDate(30, 2));
    EXPECT_FALSE(isValidValueDate(0, 5));
    EXPECT_FALSE(isValidValueDate(5, 13));
    EXPECT_FALSE(isValidValueDate(2.5f, 3));  // fractions are refused
    EXPECT_FALSE(isValidValueDate(2, 3.5f));
}

// ---------------------------------------------------------------------------
// Random accounts against the independent computation of
// make_interest_fixture.py.

float fromBits(const std::string& hex) {
    // The fixture holds floats as the hexadecimal of their bits, so no decimal conversion can
    // round them: "3f800000" is exactly 1.0.
    return std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
}
// Reading with >> skips blanks and cannot yield an empty word, so the fixture writes an empty side
// as "_".
std::string side(const std::string& token) { return token == "_" ? "" : token; }

// Each account is read as a header with rate, tax and row count, then its movements, then the
// expected running balances, then one line of totals. Floats are compared for equality with no
// tolerance, since a changed order of roundings may alter only the last bit.
TEST(Interest, MatchesIndependentSinglePrecisionComputation) {
    std::ifstream in(BANK_TEST_DATA "/interest_fixture.txt");
    ASSERT_TRUE(in) << "fixture missing";
    std::string word;
    int accounts = 0;
    while (in >> word) {
        // Everything is read word by word, so a wrong row count would shift all that follows;
        // stopping here keeps the shift from showing up as wrong interest.
        ASSERT_EQ(word, "account");
        std::string rateHex, taxHex;
        std::size_t n = 0;
        in >> rateHex >> taxHex >> n;
        BankAccount a;
        a.tableExists = true;
        a.rows.resize(n + 4);
        a.maxRows = static_cast<float>(n + 3);
        a.closingRow = static_cast<float>(n + 1);
        a.rate = fromBits(rateHex);
        a.taxPercent = fromBits(taxHex);
        for (std::size_t r = 1; r <= n; ++r) {
            std::string tag, s, capital;
            float day = 0, month = 0, days = 0;
            in >> tag >> s >> capital >> day >> month >> days;
            Movement& m = a.rows[r];
            m.side = s;
            m.capital = fromBits(capital);
            if (s != "*") {
                m.days = dayCount(day, month);
                // The day count is compared with the fixture's before it is used. A difference
                // stops the test, as it would spoil the numbers and every result after them.
                ASSERT_EQ(m.days, days) << "account " << accounts << " row " << r;
            }
            setMovementNumbers(m);
        }
        calculateInterest(a);
        for (std::size_t r = 1; r <= n; ++r) {
            std::string tag, s, amount;
            in >> tag >> s >> amount;
            EXPECT_EQ(a.rows[r].balanceSide, side(s)) << "account " << accounts << " row " << r;
            EXPECT_EQ(a.rows[r].balanceAmount, fromBits(amount)) << "account " << accounts << " row " << r;
        }
        std::string tag, d, c, nb, g, t, net, is, res, fs, fc;
        in >> tag >> d >> c >> nb >> g >> t >> net >> is >> res >> fs >> fc;
        const std::size_t closing = n + 1;
        EXPECT_EQ(a.debitTotal, fromBits(d)) << "account " << accounts;
        EXPECT_EQ(a.creditTotal, fromBits(c)) << "account " << accounts;
        EXPECT_EQ(a.numbersBalance, fromBits(nb)) << "account " << accounts;
        EXPECT_EQ(a.grossInterest, fromBits(g)) << "account " << accounts;
        EXPECT_EQ(a.taxAmount, fromBits(t)) << "account " << accounts;
        EXPECT_EQ(a.rows[closing + 1].capital, fromBits(net)) << "account " << accounts;
        EXPECT_EQ(a.rows[closing + 1].side, side(is)) << "account " << accounts;
        EXPECT_EQ(a.result, fromBits(res)) << "account " << accounts;
        EXPECT_EQ(a.rows[closing + 2].side, side(fs)) << "account " << accounts;
        EXPECT_EQ(a.rows[closing + 2].capital, fromBits(fc)) << "account " << accounts;
        ++accounts;
    }
    // Guards against a shortened or empty fixture, with which the loop would end early and the
    // test would pass having compared little or nothing.
    EXPECT_EQ(accounts, 300);
}

}  // namespace
}  // namespace gestiva::bank
