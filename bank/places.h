// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers the error screen shows after " alla linea ": one for every
// step of the program that can fail.

namespace gestiva::bank::place {
constexpr int MainMenu = 10;
constexpr int Load = 100;
constexpr int LoadOpen = 110;   // opening the bank file to load
constexpr int LoadRead = 120;   // reading and checking its contents
constexpr int LoadTable = 130;  // creating the table for it
constexpr int Save = 200;
constexpr int SaveWrite = 210;
constexpr int Entry = 300;
constexpr int EntryTable = 310;
constexpr int Correction = 400;
constexpr int CorrectionRow = 410;  // one row asked again
constexpr int Statement = 500;
constexpr int StatementPrinter = 510;
constexpr int Interest = 600;
}  // namespace gestiva::bank::place
