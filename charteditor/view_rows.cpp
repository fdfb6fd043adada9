// SPDX-License-Identifier: GPL-3.0-or-later
#include "charteditor/view_rows.h"

#include "common/numbers.h"

namespace gestiva::charteditor {

namespace {

// Turns each value read from a chart into rows for the view to lay out in order. No state is kept
// between calls: the caller counts the names and passes k, which alone decides the page waits.
constexpr long long NamesPerPage = 16;

ViewRow text(std::string line) { return {ViewRowKind::Text, {}, std::move(line)}; }
ViewRow keyWait() { return {ViewRowKind::KeyWait, {}, {}}; }

}  // namespace

bool operator==(const ViewRow& a, const ViewRow& b) {
    return a.kind == b.kind && a.number == b.number && a.text == b.text;
}

std::vector<ViewRow> maxOperationsRows(float maxOperations) {
    return {text("N. op. max per mese : " + plainNumber(maxOperations))};
}

std::vector<ViewRow> accountCountRows(float accountCount) {
    return {text("N. max di conti per mese : " + plainNumber(accountCount)), text("")};
}

std::vector<ViewRow> incomeHeadingRows() { return {text("ENTRATE:"), text("")}; }

std::vector<ViewRow> nameRows(long long k, const std::string& name) {
    std::vector<ViewRow> rows = {{ViewRowKind::Name, plainNumber(k), name}};
    // The view restarts k at 1 for each list, so waits follow names 16, 32 and so on. A list of
    // exactly 16 names waits here and again at its end rows.
    if (k % NamesPerPage == 0) rows.push_back(keyWait());
    return rows;
}

std::vector<ViewRow> incomeEndRows() { return {keyWait(), text(""), text("USCITE:"), text("")}; }

std::vector<ViewRow> expenseEndRows() { return {keyWait(), text(""), text("")}; }

}  // namespace gestiva::charteditor
