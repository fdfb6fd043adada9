// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Place numbers: each names one step of the ledger that can fail. The
// error screen shows the number of the failing step ("alla linea"). Every
// number is fixed and used by one step only; each group of functions has
// its own range.
//
// A step is run as ledger.machine.step(place::X, [&] { ... }): on F1 the
// error screen runs exactly that lambda again, so a step is one piece of
// work that can be repeated (open a file, write it whole); report lines
// are sent through the report's own send steps (platform/machine.h). A
// step whose failures may pass quietly is run with Machine::quietStep,
// which names those failures where the step is run. Every sub-menu
// function runs as a function step of its own place as well, which
// catches what no inner step does.

namespace gestiva::ledger::place {

// 100-199 start-up, title screen and menus
constexpr int ReadChartFile = 110;  // "GEN.ASC" opened and read
constexpr int MakeTables = 120;     // tables sized from the chart
constexpr int TitleScreen = 130;
constexpr int AccountListFromMenu = 160;  // annual sub-menu item 1

// 200-299 entering operations
constexpr int EnterNewMonth = 200;
constexpr int AppendToMonth = 210;
constexpr int EntryOpeningBalance = 220;  // typed numbers that do not fit
constexpr int EntryDate = 230;
constexpr int EntryAccountCode = 240;
constexpr int EntryAmount = 250;

// 300-399 month files
constexpr int SaveMonthFile = 300;
constexpr int SaveWriteFile = 310;  // create, write and put in place
constexpr int LoadMonthFile = 320;
constexpr int LoadDirectoryListing = 330;  // quiet: 53 when nothing matches
constexpr int LoadOpenFile = 340;          // 53 here forgets the name
constexpr int LoadReadResults = 350;
constexpr int LoadReadAccountRows = 360;
constexpr int LoadReadOpening = 370;
constexpr int LoadReadOperations = 380;

// 400-499 balance calculation
constexpr int CalculateBalance = 400;

// 500-599 correction of single operations
constexpr int CorrectOperations = 500;

// 600-699 month listing
constexpr int ListMonth = 600;
constexpr int ListMonthPrinterLine = 610;  // one printer line of the listing

// 700-799 balance report
constexpr int PrintBalance = 700;
constexpr int PrintBalancePrinterLine = 710;  // one printer line of the report

// 800-899 month listing by account
constexpr int ListMonthByAccount = 800;
constexpr int ListMonthByAccountPrinterLine = 810;  // one printer line of the listing

// 900-999 year range and the scan of a year's month files
constexpr int YearScan = 900;
constexpr int YearScanOpenMonthFile = 910;  // quiet: 53 skips the month

// 1000-1099 annual summary
constexpr int AnnualSummary = 1000;

// 1100-1199 month-end balances and graph
constexpr int MonthEndBalances = 1100;
constexpr int MonthEndGraphics = 1110;  // quiet: any failure, no graph
constexpr int MonthEndPicture = 1120;   // the graph saved as a picture file

// 1200-1299 year listing by account
constexpr int ListYearByAccount = 1200;

}  // namespace gestiva::ledger::place
