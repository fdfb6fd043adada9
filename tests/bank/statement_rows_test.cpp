// SPDX-License-Identifier: GPL-3.0-or-later
// The statement's figures: which rows are shown for each answer to the
// partial-totals and totals-column questions, and the totals and the
// interest summary to the bit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bank/statement_rows.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva::bank {
namespace {

using Kind = StatementRowKind;

// Compares single-precision values exactly, naming both in the long form.
#define EXPECT_SAME_FLOAT(actual, expected) \
    EXPECT_EQ(actual, expected) << #actual << " is" << longNumber(actual) << "instead of" << longNumber(expected)

// The arguments follow the printed columns, with the debit numbers before the credit ones, so
// swapping those two compiles silently. Members not assigned here keep whatever Movement itself
// gives them.
Movement movement(const char* date, const char* description, const char* side, float capital, float debitNumbers,
                  float creditNumbers, const char* balanceSide, float balance) {
    Movement m;
    m.dateText = date;
    m.description = description;
    m.side = side;
    m.capital = capital;
    m.debitNumbers = debitNumbers;
    m.creditNumbers = creditNumbers;
    m.balanceSide = balanceSide;
    m.balanceAmount = balance;
    return m;
}

// The worked example as the interest calculation leaves it: two movements,
// then the numbers balance, the interest and the final balance.
BankAccount workedExample() {
    BankAccount a;
    a.tableExists = true;
    // Table rows count from 1: index 0 is left unused, so seven elements give rows 1 to 6,
    // matching maxRows.
    a.rows.resize(7);
    a.maxRows = 6;
    // The numbers balance sits at row 3 and its two closing rows, interest and final balance, at 4
    // and 5. Movements are therefore the rows before 3.
    a.closingRow = 3;
    a.rate = 5;
    a.taxPercent = 20;  // typed at the statement: not the one stated
    a.appliedTaxPercent = 30;
    a.rows[1] = movement("1/1", "Ns.resid. CRED/DEB", "A", 1000, 0, 365000, "A", 1000);
    a.rows[2] = movement("2/7", "prelievo", "D", 400, 73200, 0, "A", 600);
    // 365000 credit numbers less 73200 debit numbers leave 291800, entered on the debit side so
    // that both columns come to 365000.
    a.rows[3] = movement("31/12", "BILANCIO NUMERI", "", 0, 291800, 0, "A", 600);
    a.rows[4] = movement("31/12", "Interessi", "A", 28.36944580078125f, 0, 0, "", 0);
    a.rows[5] = movement("31/12", "Ns.resid. CRED/DEB", "A", 628.3694458007812f, 0, 0, "", 0);
    a.debitTotal = 365000;
    // Deliberately 1.5 more than the 365000 the rows add up to. A body that summed the rows again,
    // instead of taking the account's stored total, would fail the totals test.
    a.creditTotal = 365001.5f;
    // 291800 x 5 / 36000 gives 40.52778; 30 percent of it is 12.15833, and the net 28.36944 added
    // to the balance of 600 gives the result 628.36944.
    a.grossInterest = 40.52777862548828f;
    a.taxAmount = 12.15833377838135f;
    a.result = 628.3694458007812f;
    return a;
}

// A statement row reduced to its kind and table row, so that a whole expected sequence can be
// written as a short list.
struct ShownRow {
    Kind kind;
    int tableRow;
};

bool operator==(const ShownRow& x, const ShownRow& y) { return x.kind == y.kind && x.tableRow == y.tableRow; }

// Lets a failed comparison print the rows readably; the kind appears as its enumerator's integer
// value.
std::ostream& operator<<(std::ostream& os, const ShownRow& r) {
    return os << "{" << static_cast<int>(r.kind) << ", " << r.tableRow << "}";
}

TEST(StatementRows, RowsForEachAnswer) {
    struct Case {
        const char* name;
        StatementChoices choices;
        std::vector<ShownRow> rows;
    };
    // The first choice asks for partial totals, the second for the totals column beside. The last
    // case sets both and shows that the column wins: neither balances nor gaps remain. With
    // partial totals alone, the rows from closingRow on are followed by a gap instead of a
    // balance.
    const std::vector<Case> cases = {
        {"partial totals",
         {true, false},
         {{Kind::Movement, 1},
          {Kind::RunningBalance, 1},
          {Kind::Movement, 2},
          {Kind::RunningBalance, 2},
          {Kind::MovementsEnd, 2},
          {Kind::Movement, 3},
          {Kind::Gap, 3},
          {Kind::Movement, 4},
          {Kind::Gap, 4},
          {Kind::Movement, 5},
          {Kind::Gap, 5}}},
        {"no partial totals: the balance once, under the last movement",
         {false, false},
         {{Kind::Movement, 1},
          {Kind::Movement, 2},
          {Kind::RunningBalance, 2},
          {Kind::MovementsEnd, 2},
          {Kind::Movement, 3},
          {Kind::Movement, 4},
          {Kind::Movement, 5}}},
        {"totals beside: no balance rows at all",
         {true, true},
         {{Kind::Movement, 1},
          {Kind::Movement, 2},
          {Kind::MovementsEnd, 2},
          {Kind::Movement, 3},
          {Kind::Movement, 4},
          {Kind::Movement, 5}}},
    };
    const BankAccount a = workedExample();
    for (const Case& c : cases) {
        const StatementBody body = statementBody(a, c.choices);
        std::vector<ShownRow> shown;
        for (const StatementRow& r : body.rows) shown.push_back({r.kind, r.tableRow});
        EXPECT_EQ(shown, c.rows) << c.name;
        for (const StatementRow& r : body.rows) {
            if (r.kind == Kind::Movement) {
                EXPECT_EQ(r.fields.description, a.rows[static_cast<std::size_t>(r.tableRow)].description) << c.name;
                EXPECT_SAME_FLOAT(r.fields.capital, a.rows[static_cast<std::size_t>(r.tableRow)].capital);
            }
            if (r.kind == Kind::RunningBalance) {
                EXPECT_EQ(r.fields.balanceSide, "A") << c.name;
                // The balance after row 1 is 1000, and after the withdrawal of 400 in row 2 it is
                // 600.
                EXPECT_SAME_FLOAT(r.fields.balanceAmount, r.tableRow == 1 ? 1000.0f : 600.0f);
                EXPECT_EQ(r.fields.description, "") << "a balance row shows only the balance";
            }
        }
    }
}

TEST(StatementRows, TotalsAndSummaryToTheBit) {
    const StatementBody body = statementBody(workedExample(), {});
    EXPECT_SAME_FLOAT(body.debitTotal, 365000.0f);
    EXPECT_SAME_FLOAT(body.creditTotal, 365001.5f);
    ASSERT_TRUE(body.summary);
    const StatementSummary& s = *body.summary;
    EXPECT_EQ(s.interestLabel, "Interessi");
    EXPECT_SAME_FLOAT(s.grossInterest, 40.52777862548828f);
    EXPECT_TRUE(s.taxStated);
    // The percentage the tax was computed with, not the one typed since.
    EXPECT_SAME_FLOAT(s.taxPercent, 30.0f);
    EXPECT_SAME_FLOAT(s.taxAmount, 12.15833377838135f);
    // Formed in double and kept there: the interest row holds the single-
    // precision 28.36944580078125.
    EXPECT_EQ(longNumberOfDouble(s.netInterest), " 28.36944484710693 ");
    // A value that had passed through single precision would survive this round trip unchanged, so
    // the inequality proves that the extra digits are still there.
    EXPECT_NE(static_cast<double>(static_cast<float>(s.netInterest)), s.netInterest);
    EXPECT_SAME_FLOAT(s.result, 628.3694458007812f);
}

TEST(StatementRows, SummaryWithoutTaxOrWithoutInterest) {
    BankAccount a = workedExample();
    // taxAmount and the typed taxPercent of 20 stay nonzero, so the applied percentage alone
    // decides whether the tax is stated.
    a.appliedTaxPercent = 0;
    // Stops the test here if there is no summary, since the next line dereferences it.
    ASSERT_TRUE(statementBody(a, {}).summary);
    EXPECT_FALSE(statementBody(a, {}).summary->taxStated);
    a.grossInterest = 0;
    EXPECT_FALSE(statementBody(a, {}).summary);
}

TEST(StatementRows, ClosingRowsOutsideTheTableAreFailureNine) {
    BankAccount a = workedExample();
    // Row 7 lies past maxRows, which is 6, and past the last element of the vector.
    a.closingRow = 5;  // its two closing rows would be 6 and 7
    try {
        (void)statementBody(a, {});
        // Reached only when nothing was thrown; without it a missing failure would pass unnoticed.
        FAIL() << "no failure";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST(StatementRows, HeadNamesAccountAndYearOfASavedFile) {
    BankAccount a = workedExample();
    // No file name has been set yet, so the head has no account number to show.
    EXPECT_FALSE(statementHead(a).accountNumber);
    a.bankFileName = "C0010026.ASC";
    a.bankFilePath = "A:C0010026.ASC";
    const StatementHead head = statementHead(a);
    EXPECT_SAME_FLOAT(head.rate, 5.0f);
    // In C0010026.ASC the three characters after the C are the account, 001, and the next four the
    // year, 0026.
    EXPECT_EQ(head.accountNumber, "001");
    EXPECT_EQ(head.year, "0026");
}

}  // namespace
}  // namespace gestiva::bank
