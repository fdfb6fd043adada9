// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers that name each step of the editor on its error screen
// (" alla linea n."). Each function has a range of its own.

namespace gestiva::charteditor::place {

// Main menu: 10 to 120.
constexpr int MenuFunction = 110;  // a failure no inner step caught

// Generation: 3500 to 3690.
constexpr int GenerationCreate = 3520;
constexpr int GenerationMaxOperations = 3530;
constexpr int GenerationAccountCount = 3540;
constexpr int GenerationHead = 3560;
constexpr int GenerationIncomeName = 3600;
constexpr int GenerationSeparator = 3630;
constexpr int GenerationExpenseName = 3660;
constexpr int GenerationClose = 3680;

// Update: 4500 to 4990.
constexpr int UpdateOpenSource = 4520;
constexpr int UpdateCreateCopy = 4530;
constexpr int UpdateReadMaxOperations = 4540;
constexpr int UpdateMaxOperations = 4550;
constexpr int UpdateReadAccountCount = 4570;
constexpr int UpdateAccountCount = 4580;
constexpr int UpdateReadReserved = 4610;
constexpr int UpdateReadRestOfHead = 4620;
constexpr int UpdateReadIncomeMark = 4625;
constexpr int UpdateHead = 4630;
constexpr int UpdateReadIncomeName = 4700;
constexpr int UpdateIncomeName = 4740;
constexpr int UpdateSkipIncomeNames = 4760;
constexpr int UpdateSeparator = 4800;
constexpr int UpdateReadExpenseName = 4840;
constexpr int UpdateExpenseName = 4880;
constexpr int UpdateClose = 4920;

// View: 5500 to 5830.
constexpr int ViewOpenChart = 5610;
constexpr int ViewReadMaxOperations = 5620;
constexpr int ViewReadAccountCount = 5630;
constexpr int ViewReadReserved = 5640;
constexpr int ViewReadRestOfHead = 5650;
constexpr int ViewReadIncomeName = 5660;
constexpr int ViewPrintLine = 5700;
constexpr int ViewReadExpenseName = 5720;
constexpr int ViewEndPrint = 5800;

// Additions dialogue: 30000 to 30140.
constexpr int AdditionName = 30080;

}  // namespace gestiva::charteditor::place
