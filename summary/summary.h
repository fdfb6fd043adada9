// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SINTESI, the year-end summary: asks for a year, reads the twelve month
// files of that year and prints the year's income and expense per account,
// in amounts and in percent. The report goes to the printer only.

#include "platform/machine.h"

namespace gestiva::summary {

int run(Machine& m);

}  // namespace gestiva::summary
