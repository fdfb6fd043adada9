// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_summary_text.h"

#include "common/numbers.h"

namespace gestiva {

// Joins labels and amounts that are already computed into text lines; nothing is calculated or
// checked here, and the form of each number depends on the formatter it is passed to.
std::string interestSummaryLine(const std::string& interestLabel, float grossInterest) {
    return interestLabel + " = " + longNumber(grossInterest);
}

std::string taxSummaryLine(float taxPercent, float taxAmount, double netInterest) {
    return "- Ritenuta fiscale " + longNumber(taxPercent) + " % = " + longNumber(taxAmount) + "  (= Interessi netti " +
           longNumberOfDouble(netInterest) + " )";
}

std::string resultSummaryLine(float result) { return " Risultato " + formatPicture("+#########,.##", result); }

}  // namespace gestiva
