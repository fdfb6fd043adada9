// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/interest_dialogue.h"

#include "common/bank_interest.h"
#include "common/bank_numbers.h"
#include "bank/places.h"
#include "platform/machine.h"

namespace gestiva::bank {

namespace {

// "label( value ) ? reply": a non-empty reply replaces the value.
void askValue(BankConsole& c, const char* label, float& value) {
    c.line();
    c.print(std::string(label) + longNumber(value) + " ) ");
    std::string reply = c.readNumberLine();
    // The reply's text is tested, not its value, so Enter keeps the old figure while a typed 0
    // really sets it to 0.
    if (!textItem(reply).empty()) value = numberItem(reply);
}

}  // namespace

// Both figures are stored in the account before calculateInterest, which is given nothing else. No
// closing pause is made here: the callers add their own.
void runInterestCalculation(BankProgram& p) {
    BankConsole& c = p.console;
    askValue(c, "Tasso interessi (", p.account.rate);
    askValue(c, "Ritenuta fiscale (", p.account.taxPercent);
    p.machine.step(place::Interest, [&] { calculateInterest(p.account); });
    c.line();
    c.line("Finiti i calcoli.");
    c.line();
    c.bell();
}

}  // namespace gestiva::bank
