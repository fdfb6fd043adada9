// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A well-formed chart of accounts for the program targets, its size taken
// from the fuzz input: `accounts` income and expense names and room for
// `operations` operations, written as the editor writes it.

#include <string>

#include "common/chart.h"

namespace gestiva::fuzz {

inline std::string chartText(int accounts, int operations) {
    std::string text =
        chartHeadText(ChartLayout::Generation, static_cast<float>(operations), static_cast<float>(accounts));
    for (int k = 1; k <= accounts; ++k) text += chartNameLine("Entrata " + std::to_string(k));
    text += "U\r\n";
    for (int k = 1; k <= accounts; ++k) text += chartNameLine("Uscita " + std::to_string(k));
    return text;
}

}  // namespace gestiva::fuzz
