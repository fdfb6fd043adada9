// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the chart view, part by part as the chart is read: the two
// limits, the income and expense headings, one numbered row per name and
// the key waits that hold the listing. Nothing here reads or writes; the
// view reads an item, takes its rows from here and lays them out.

#include <string>
#include <vector>

namespace gestiva::charteditor {

enum class ViewRowKind {
    Text,     // a line of text (empty for an empty line)
    Name,     // a numbered name: the number, then the name at its zone
    KeyWait,  // "*** Premi un tasto ***" and a key, on the screen only
};

struct ViewRow {
    ViewRowKind kind = ViewRowKind::Text;
    std::string number;  // Name: k in the plain number form
    std::string text;    // Text: the line; Name: the name
};

bool operator==(const ViewRow& a, const ViewRow& b);

// After the limit read first, and after the second.
std::vector<ViewRow> maxOperationsRows(float maxOperations);
std::vector<ViewRow> accountCountRows(float accountCount);
// After the rest of the head: the income heading.
std::vector<ViewRow> incomeHeadingRows();
// The k-th name of a list (from 1), with a key wait after every sixteenth.
std::vector<ViewRow> nameRows(long long k, const std::string& name);
// After the last income name: a key wait and the expense heading.
std::vector<ViewRow> incomeEndRows();
// After the last expense name.
std::vector<ViewRow> expenseEndRows();

}  // namespace gestiva::charteditor
