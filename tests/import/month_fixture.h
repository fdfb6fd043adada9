// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the tests of the month import: a chart, a rules file, statement
// movements built by hand, and the import run in process on the folder of
// a scripted run, so that the ledger and the summary can read what it
// wrote.

#include <sstream>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_file_ledger.h"
#include "import/month_import.h"
#include "import/month_options.h"
#include "platform/scripted.h"

namespace gestiva::importer::test {

// Income 1 "Stipendio", 2 "Rimborsi"; expense 1 "Affitto", 2 "Spesa",
// 3 "Bollette"; `maxOperations` operations a month at most. The names as
// the chart editor writes them.
inline std::string chartText(int maxOperations = 30) {
    std::string text = chartHeadText(ChartLayout::Generation, static_cast<float>(maxOperations), 3);
    for (const char* name : {"Stipendio", "Rimborsi"}) text += chartNameLine(name);
    text += "U\r\n";
    for (const char* name : {"Affitto", "Spesa", "Bollette"}) text += chartNameLine(name);
    return text;
}

inline const std::string rulesText =
    "# conti di casa\n"
    "stipendio = Stipendio\n"
    "rimborso = Rimborsi\n"
    "/^BONIFICO .*AFFITTO/ = Affitto\n"
    "esselunga = Spesa\n"
    "/ENEL|HERA|A2A/ = Bollette\n";

// A movement of the statement: booking date, description, amount text without
// its sign, money in or out.
inline StatementMovement movement(int line, int day, int month, std::string description, std::string amount,
                                  bool moneyIn, int year = 2026) {
    StatementMovement m;
    m.line = line;
    m.booking = {day, month, year};
    m.description = std::move(description);
    m.amountText = std::move(amount);
    m.moneyIn = moneyIn;
    return m;
}

struct MonthRun {
    int status = -1;
    std::string out, err;
    bool statementRead = false;
};

// Runs "importa mese ESTRATTO.CSV --regole REGOLE.TXT --cartella DIR" and
// `more` arguments on the folder of `run`, the rules file written there
// first. `movements`, when given, stand for the statement; otherwise the real
// readers read ESTRATTO.CSV from the folder.
inline MonthRun runImport(ScriptedRun& run, const std::vector<StatementMovement>* movements,
                          const std::vector<std::string>& more, const std::string& rules) {
    run.writeFile("REGOLE.TXT", rules);
    std::vector<std::string> args{(run.dir() / "ESTRATTO.CSV").string(), "--regole",
                                  (run.dir() / "REGOLE.TXT").string(), "--cartella", run.dir().string()};
    args.insert(args.end(), more.begin(), more.end());
    MonthRun result;
    const StatementReader reader = [&](const std::string& path, const StatementReading& reading) {
        result.statementRead = true;
        return movements ? BankStatement{*movements, {}, {}} : readStatement(path, reading);
    };
    std::ostringstream out, err;
    ArgumentList list(args);
    result.status = importMonths(monthImportOptions(list), reader, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// The import of `movements`.
inline MonthRun importMonth(ScriptedRun& run, const std::vector<StatementMovement>& movements,
                            const std::vector<std::string>& more = {}, const std::string& rules = rulesText) {
    return runImport(run, &movements, more, rules);
}

// The import of the bank's CSV file `csv`, through the statement readers.
inline MonthRun importCsv(ScriptedRun& run, const std::string& csv, const std::vector<std::string>& more = {},
                          const std::string& rules = rulesText) {
    run.writeFile("ESTRATTO.CSV", csv);
    return runImport(run, nullptr, more, rules);
}

// A month file as the ledger's load reads it, with the chart's tables.
inline MonthLedger monthOf(const std::string& bytes, int slots = 31, int accounts = 3) {
    MonthLedger month;
    month.operations.assign(static_cast<std::size_t>(slots));
    month.results.makeAccountTables(static_cast<std::size_t>(accounts));
    readMonthFileBytes(bytes, month);
    return month;
}

}  // namespace gestiva::importer::test
