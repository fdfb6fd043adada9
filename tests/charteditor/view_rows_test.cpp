// SPDX-License-Identifier: GPL-3.0-or-later
// The chart view's rows: the limit lines in the plain number form, the
// numbered names and the key wait after every sixteenth name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charteditor/view_rows.h"

namespace gestiva::charteditor {

// gtest prints the rows of a failed EXPECT_EQ through this operator, found by argument type;
// inside the unnamed namespace below, that lookup would miss it. The kind shows as its integer
// value.
std::ostream& operator<<(std::ostream& os, const ViewRow& r) {
    return os << "{" << static_cast<int>(r.kind) << ", \"" << r.number << "\", \"" << r.text << "\"}";
}

namespace {

ViewRow text(const char* t) { return {ViewRowKind::Text, "", t}; }
// `k` is the number already formatted, with its blanks, as in " 16 ".
ViewRow name(const char* k, const char* n) { return {ViewRowKind::Name, k, n}; }
const ViewRow Wait{ViewRowKind::KeyWait, "", ""};

TEST(ViewRows, Limits) {
    struct Case {
        float maxOperations;
        float accountCount;
        std::vector<ViewRow> rows;
    };
    // A number keeps a leading column for its sign and one trailing blank: 40 gives ":  40 ",
    // while in -3 the minus takes the leading column, giving ": -3 ".
    const std::vector<Case> cases = {
        {200, 40, {text("N. op. max per mese :  200 "), text("N. max di conti per mese :  40 "), text("")}},
        {0, 0, {text("N. op. max per mese :  0 "), text("N. max di conti per mese :  0 "), text("")}},
        {1.5f, -3, {text("N. op. max per mese :  1.5 "), text("N. max di conti per mese : -3 "), text("")}},
    };
    for (const Case& c : cases) {
        // Both results are compared as one list, so the order of the rows is checked but not which
        // function supplies the closing empty row.
        std::vector<ViewRow> rows = maxOperationsRows(c.maxOperations);
        const std::vector<ViewRow> second = accountCountRows(c.accountCount);
        rows.insert(rows.end(), second.begin(), second.end());
        EXPECT_EQ(rows, c.rows) << c.maxOperations << " " << c.accountCount;
    }
}

TEST(ViewRows, NamesWithAKeyWaitAfterEverySixteenth) {
    struct Case {
        long long k;
        std::vector<ViewRow> rows;
    };
    // 15 and 17 sit on either side of the first wait, 32 shows that it repeats, and 40, a multiple
    // of 8 but not of 16, gets none.
    const std::vector<Case> cases = {
        {1, {name(" 1 ", "CASA")}},   {15, {name(" 15 ", "CASA")}},       {16, {name(" 16 ", "CASA"), Wait}},
        {17, {name(" 17 ", "CASA")}}, {32, {name(" 32 ", "CASA"), Wait}}, {40, {name(" 40 ", "CASA")}},
    };
    for (const Case& c : cases) EXPECT_EQ(nameRows(c.k, "CASA"), c.rows) << c.k;
}

TEST(ViewRows, HeadingsAndListEnds) {
    EXPECT_EQ(incomeHeadingRows(), (std::vector<ViewRow>{text("ENTRATE:"), text("")}));
    // The expense heading follows the income list even when no expense
    // name follows it.
    EXPECT_EQ(incomeEndRows(), (std::vector<ViewRow>{Wait, text(""), text("USCITE:"), text("")}));
    // The end functions take no count, so their Wait does not depend on the list's length.
    EXPECT_EQ(expenseEndRows(), (std::vector<ViewRow>{Wait, text(""), text("")}));
}

}  // namespace
}  // namespace gestiva::charteditor
