// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A working folder as a household keeps it: a chart of accounts, a few
// month files written with the suite's own writers and a bank file saved
// by BANCA; and the check that every chart, month and bank file left in a
// folder still reads back with the suite's own readers. Shared by the soak and the fault-injection tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/bank_file.h"
#include "bank/program.h"
#include "common/chart.h"
#include "common/month_file.h"
#include "platform/disk.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva::suitefiles {

// Three income and three expense accounts, 40 operations a month.
inline constexpr int Accounts = 3;
inline constexpr int MaxOperations = 40;

inline std::string chartFile() {
    std::string text = chartHeadText(ChartLayout::Generation, MaxOperations, Accounts);
    for (const char* name : {"Stipendio", "Interessi", "Regali"}) text += chartNameLine(name);
    text += "U\r\n";
    for (const char* name : {"Casa", "Auto", "Spesa"}) text += chartNameLine(name);
    return text;
}

// A month of `operations` operations (days 1, 2, ...), income on account
// 1 and expenses on accounts 2 and 3, with a results record as the
// balance calculation leaves it.
inline std::string monthFile(int operations, float opening) {
    MonthFileText out;
    const MonthResults results{2000, 170.5f, 8.525f, 1173.021f, 1829.5f, 1.8295f, 182.95f, .3659f, 2829.5f};
    const std::vector<MonthAccountRow> rows{{2000, 0, 100, 0}, {0, 120.5f, 0, 70.67448f}, {0, 50, 0, 29.32551f}};
    writeMonthFileHead(out, results, rows);
    out.number(opening);
    out.endRecord();
    float balance = opening;
    for (int n = 0; n < operations; ++n) {
        const float amount = n % 3 == 0 ? 2000.0f : -(10.5f + static_cast<float>(n));
        balance += amount;
        const float code = static_cast<float>(n % 3 == 0 ? 1 : 2 + n % 2);
        writeOperationRecord(out, {static_cast<float>(n + 1), code, "Nota " + std::to_string(n), amount, balance});
    }
    return out.bytes();
}

inline void writeHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline constexpr const char* BankFileName = "C0010026.ASC";

// Account 1 of year 26 as BANCA saves it: an opening balance of 1000, a
// debit of 400 valued 1/7, rate 5, ten rows.
inline const std::string& bankFile() {
    static const std::string bytes = [] {
        ScriptedRun run;
        namespace key = test_support::keys::bank;
        run.keys(key::newAccount("10") + key::opening("A", "1000") +
                 key::movement("2/7", "prelievo", "d", "400", "1,7") + key::EndOfEntry + key::interest("5") +
                 key::AnyKey + key::save("26", "1"));
        run.run(bank::run);
        return run.readFile(BankFileName);
    }();
    return bytes;
}
// The chart, the months January to March 992 and the bank file in
// `folder`; February and the bank file also in drive A's folder when one
// is given.
inline void writeWorkingFolder(const std::filesystem::path& folder, const std::filesystem::path& driveA = {}) {
    writeHostFile(folder / "GEN.ASC", chartFile());
    writeHostFile(folder / BankFileName, bankFile());
    if (!driveA.empty()) writeHostFile(driveA / BankFileName, bankFile());
    writeHostFile(folder / "CA992M01.CCA", monthFile(5, 1000));
    writeHostFile(folder / "CA992M02.CCA", monthFile(12, 2829.5f));
    writeHostFile(folder / "CA992M03.CCA", monthFile(MaxOperations + 1, 0));
    if (!driveA.empty()) writeHostFile(driveA / "CA992M02.CCA", monthFile(12, 2829.5f));
}

// Why a file does not read back, or the empty text when it does.
// A month file is read as the ledger loads it under `chart`: a file with
// data, its results and every account row, the opening balance, then
// whole operation records up to the end, at most N + 1 of them.
inline std::string monthFileProblem(const std::string& bytes, const ChartOfAccounts& chart) {
    try {
        MonthFileReader in(bytes);
        if (in.holdsNoData()) return "holds no data";
        const MonthFileHead head = readMonthFileHead(in, chart.accounts());
        if (!head.complete) return "ends among its account rows";
        (void)in.number();
        long long records = 0;
        while (!in.atEnd()) {
            (void)readOperationRecord(in);
            if (++records > chart.operations() + 1) return "holds more operations than the chart allows";
        }
        return {};
    } catch (const RunError& e) {
        return "failure " + std::to_string(e.number()) + " reading it";
    }
}

inline std::string bankFileProblem(const std::string& bytes) {
    try {
        (void)parseBankFile(bytes);
        return {};
    } catch (const RunError& e) {
        return "failure " + std::to_string(e.number()) + " reading it";
    }
}

inline std::string chartFileProblem(const std::string& bytes) {
    if (chartHoldsNoData(bytes)) return "holds no data";
    try {
        (void)readChartText(bytes);
        return {};
    } catch (const RunError& e) {
        return "failure " + std::to_string(e.number()) + " reading it";
    }
}

// Why the file `name` with these bytes does not read back, or the empty
// text when it does: "GEN*.ASC" as a chart, other "*.ASC" as a bank file,
// "*.CCA" as a month file under `chart`. A name that is no 8.3 name is a
// file a writer left behind beside its target.
inline std::string fileProblem(const std::string& name, const std::string& bytes, const ChartOfAccounts& chart) {
    if (!isValidShortName(name)) return "left behind";
    if (matchesPattern(name, "GEN*.ASC")) return chartFileProblem(bytes);
    if (matchesPattern(name, "*.ASC")) return bankFileProblem(bytes);
    if (matchesPattern(name, "*.CCA")) return monthFileProblem(bytes, chart);
    return {};
}

// Every file in the folders, by host path.
using FolderSnapshot = std::map<std::filesystem::path, std::string>;
inline FolderSnapshot snapshot(const std::vector<std::filesystem::path>& folders) {
    FolderSnapshot files;
    for (const auto& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path()] = readHostFile(entry.path());
    return files;
}

// The chart in the folder, or an empty one when it does not read.
inline ChartOfAccounts chartIn(const std::filesystem::path& folder) {
    const std::string bytes = readHostFile(folder / "GEN.ASC");
    return chartFileProblem(bytes).empty() ? readChartText(bytes) : ChartOfAccounts{};
}

inline int changedFileCount(const FolderSnapshot& before, const FolderSnapshot& after) {
    int n = 0;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != bytes) ++n;
    }
    return n;
}

// The problems of the files that are new or changed in `after` against
// `before`, one line each ("A/CA992M02.CCA: holds no data"); month files
// are read under `chart`, the chart the program had when it wrote them.
inline std::vector<std::string> changedFileProblems(const FolderSnapshot& before, const FolderSnapshot& after,
                                                    const ChartOfAccounts& chart) {
    std::vector<std::string> problems;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        if (old != before.end() && old->second == bytes) continue;
        const std::string name = path.filename().string();
        if (const std::string p = fileProblem(name, bytes, chart); !p.empty())
            problems.push_back(path.parent_path().filename().string() + "/" + name + ": " + p);
    }
    return problems;
}

}  // namespace gestiva::suitefiles
