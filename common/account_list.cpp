// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/account_list.h"

#include "common/console.h"
#include "common/numbers.h"

namespace gestiva {

namespace {

// Account k of one list at `column`: the number, two blanks and the name.
void showAccount(TextScreen& s, int column, long long k, const std::string& name) {
    // Stays on the cursor's current row, so an income and an expense with the same number stand
    // side by side until the caller's newline.
    s.locate(s.cursorRow(), column);
    s.color(colour::BrightWhite, colour::Red);
    s.print(formatPicture("##", static_cast<float>(k)));
    s.color(colour::LightGrey, colour::Red);
    s.print("  ");
    s.color(colour::LightCyan, colour::Red);
    s.print(name + " ");
    // Back to the list's blue background; otherwise the red would carry over into what is printed
    // next.
    s.color(colour::LightGrey, colour::Blue);
}

}  // namespace

void showAccountList(Machine& m, const ChartOfAccounts& chart) {
    TextScreen& s = m.screen();
    s.color(colour::LightGrey, colour::Blue);
    s.newline();
    s.foreground(colour::BrightWhite);
    s.print("ENTRATE");
    s.locate(s.cursorRow(), 40);
    s.print("USCITE");
    s.newline();
    const long long accounts = chart.accounts();
    for (long long k = 1; k <= accounts; ++k) {
        const std::string& income = chart.incomeName(k);
        const std::string& expense = chart.expenseName(k);
        if (!income.empty()) showAccount(s, 1, k, income);
        if (!expense.empty()) showAccount(s, 40, k, expense);
        // The first number without either name ends the list, even if a later one has a name.
        // Leaving here skips the check below, so an empty row 16 pauses once, not twice.
        if (income.empty() && expense.empty()) {
            keyPause(m);
            break;
        }
        s.newline();
        if (k % 16 == 0) keyPause(m);
    }
    s.foreground(colour::LightGrey);
    s.newline();
}

}  // namespace gestiva
