// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The additions dialogue of the update: new names appended to the income or
// the expense list of the copy being written.

#include "common/chart.h"
#include "platform/machine.h"

namespace gestiva::charteditor {

enum class ListKind { Incomes, Expenses };

// Offers to add names after the `held` names already written to the list,
// while the list holds fewer than `limit` names. The counter shown with each
// name is the account number the name will have.
void offerAdditions(Machine& machine, ChartWriter& copy, ListKind list, long long held, long long limit);

}  // namespace gestiva::charteditor
