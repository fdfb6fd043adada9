// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the test data of the benchmarks into a folder: a chart "GEN.ASC"
// with 20 income and 20 expense accounts, one full month file per month of
// one or more years (the chart's most operations a month, N, is set so that
// the given number of operations fills the slots 0 .. N), and the same
// operations as a plain-text accounting journal ("year.journal") for the
// double-entry tools the timings are compared with.
//
// Usage: gen_month_files [--no-journal] [--chart-only] FOLDER OPERATIONS_PER_MONTH FIRST_YEAR [YEARS]
// (--chart-only writes the chart alone.)
// FIRST_YEAR is the three-digit year of the file names (991 = 1991).
// The data are the same on every run: the generator's seed is fixed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_file.h"
#include "common/numbers.h"

namespace {

constexpr int Accounts = 20;
constexpr long MaxOperations = 1000000;  // the most a month file is made with

const char* const NoteWords[] = {"Spesa", "Stipendio", "Bolletta", "Rata", "Regalo", "Cena", "Benzina", "Varie"};

std::string accountName(char side, int k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s conto %02d", side == 'E' ? "Entrata" : "Uscita", k);
    return buf;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
}

std::string chartText(long operations) {
    using namespace gestiva;
    const float lastSlot = static_cast<float>(std::max(operations - 1, 1L));
    std::string text = chartHeadText(ChartLayout::Generation, lastSlot, Accounts);
    for (int k = 1; k <= Accounts; ++k) text += chartNameLine(accountName('E', k));
    text += "U\r\n";
    for (int k = 1; k <= Accounts; ++k) text += chartNameLine(accountName('U', k));
    return text;
}

struct Operation {
    int day;
    int account;
    std::string note;
    std::string amountText;  // two decimals, "-" for an expense
};

}  // namespace

int main(int argc, char** argv) {
    using namespace gestiva;
    bool journalToo = true, chartOnly = false;
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string flag = argv[1];
        if (flag == "--no-journal")
            journalToo = false;
        else if (flag == "--chart-only")
            chartOnly = true;
        else
            argc = 0;  // unknown: the usage
    }
    if (argc < 4 || argc > 5) {
        std::cerr
            << "usage: gen_month_files [--no-journal] [--chart-only] FOLDER OPERATIONS_PER_MONTH FIRST_YEAR [YEARS]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const long operations = std::atol(argv[2]);
    const int firstYear = std::atoi(argv[3]);
    const int years = argc == 5 ? std::atoi(argv[4]) : 1;
    if (operations < 1 || operations > MaxOperations || firstYear < 0 || firstYear + years > 1000 || years < 1) {
        std::cerr << "gen_month_files: operations 1 .. " << MaxOperations << ", years within 000 .. 999\n";
        return 2;
    }

    writeBytes(folder + "/GEN.ASC", chartText(operations));
    if (chartOnly) return 0;

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> dayOf(1, 28), accountOf(1, Accounts), wordOf(0, 7);
    std::uniform_int_distribution<int> expenseCents(100, 250000), incomeCents(10000, 900000);
    std::uniform_int_distribution<int> percent(0, 99);

    std::string journal;
    for (int year = firstYear; year < firstYear + years; ++year) {
        char yearText[16];
        std::snprintf(yearText, sizeof yearText, "%03d", year);
        for (int month = 1; month <= 12; ++month) {
            std::vector<Operation> ops;
            ops.reserve(static_cast<std::size_t>(operations));
            for (long i = 0; i < operations; ++i) {
                Operation op;
                op.day = dayOf(random);
                op.account = accountOf(random);
                const bool income = percent(random) < 30;
                const int cents = income ? incomeCents(random) : expenseCents(random);
                char amount[32];
                std::snprintf(amount, sizeof amount, "%s%d.%02d", income ? "" : "-", cents / 100, cents % 100);
                op.amountText = amount;
                op.note = std::string(NoteWords[wordOf(random)]) + " " + std::to_string(i + 1);
                ops.push_back(std::move(op));
            }
            // A month is entered day by day.
            std::stable_sort(ops.begin(), ops.end(),
                             [](const Operation& a, const Operation& b) { return a.day < b.day; });

            MonthFileText file;
            const MonthResults results{};
            const std::vector<MonthAccountRow> rows(Accounts, MonthAccountRow{});
            writeMonthFileHead(file, results, rows);
            float balance = 1000.0f;
            file.number(balance);
            file.endRecord();
            for (const Operation& op : ops) {
                const float amount = numberValue(op.amountText);
                balance = balance + amount;
                writeOperationRecord(
                    file, {static_cast<float>(op.day), static_cast<float>(op.account), op.note, amount, balance});

                // The same operation as a double-entry transaction: the
                // account against the cash.
                const bool income = op.amountText[0] != '-';
                char line[160];
                std::snprintf(line, sizeof line, "%d-%02d-%02d %s\n    %s:Conto%02d  %s%s\n    Cassa\n\n", 1000 + year,
                              month, op.day, op.note.c_str(), income ? "Entrate" : "Uscite", op.account,
                              income ? "-" : "", op.amountText.c_str() + (income ? 0 : 1));
                if (journalToo) journal += line;
            }
            writeBytes(folder + "/" + monthFileName(yearText, std::to_string(month)), file.bytes());
        }
    }
    if (journalToo) writeBytes(folder + "/year.journal", journal);
    return 0;
}
