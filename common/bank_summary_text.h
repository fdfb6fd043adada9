// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines that end the account statement, wherever they are shown: the
// interest, the tax taken from it with the net interest, the result.

#include <string>

namespace gestiva {

// "Interessi = 55.15676116943359 ": the interest row's text and the gross
// interest.
std::string interestSummaryLine(const std::string& interestLabel, float grossInterest);

// "- Ritenuta fiscale 26 % = ... (= Interessi netti ... )", the net
// interest as formed, not rounded to single precision.
std::string taxSummaryLine(float taxPercent, float taxAmount, double netInterest);

// " Risultato      +2,347.96".
std::string resultSummaryLine(float result);

}  // namespace gestiva
