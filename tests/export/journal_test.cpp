// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a year: read by the plain-text accounting tools, its
// totals per account equal to those the year-end summary prints.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <map>
#include <regex>

#include "export_fixture.h"
#include "platform/scripted.h"
#include "summary/summary.h"

namespace gestiva::exporter::test {
namespace {

const std::string Chart = chartBytes(10, 3, {"Stipendio", "Interessi"}, {"Affitto", "Spesa alimentare", "Caff\x8a"});

// January, February and March of 992, amounts with cents; the rest of the
// year has no month file.
void writeYear(const Folder& f) {
    f.write("GEN.ASC", Chart);
    f.write("CA992M01.CCA", monthFileBytes(3, 1500,
                                           {{1, 1, "Stipendio", 2150.37f, 3650.37f},
                                            {2, 1, "Affitto gennaio", -712.5f, 2937.87f},
                                            {8, 2, "Spesa", -83.19f, 2854.68f},
                                            {9, 3, "Bar", -1.1f, 2853.58f},
                                            {20, 2, "Conto", 0.07f, 2853.65f}}));
    f.write("CA992M02.CCA", monthFileBytes(3, 2853.65f,
                                           {{1, 1, "Stipendio", 2150.37f, 5004.02f},
                                            {3, 2, "Spesa", -95.33f, 4908.69f},
                                            {3, 2, "Spesa", -12.01f, 4896.68f},
                                            {14, 3, "Bar", -2.2f, 4894.48f},
                                            {15, 2, "Rimborso", 0, 4894.48f}}));
    f.write("CA992M03.CCA",
            monthFileBytes(3, 4894.48f, {{2, 1, "Affitto marzo", -712.5f, 4181.98f}, {4, 3, "Bar", -0.9f, 4181.08f}}));
}

// Per account, "E<k>" or "U<k>", the amount SINTESI prints for it; and the
// two totals as "E" and "U".
std::map<std::string, std::string> summaryTotals(const Folder& f) {
    ScriptedRun run;
    for (const char* name : {"GEN.ASC", "CA992M01.CCA", "CA992M02.CCA", "CA992M03.CCA"})
        run.writeFile(name, f.read(name));
    run.keys("992{ENTER}x");
    EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
    const std::string printed = run.printed();
    std::map<std::string, std::string> totals;
    std::smatch m;
    const std::string amounts = printed.substr(0, printed.find("Totale % ENTRATE"));
    std::istringstream lines(amounts);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, std::regex("Totale ENTRATE +([0-9,]+\\.[0-9]{2})"))) totals["E"] = m[1];
        if (std::regex_search(line, m, std::regex("Totale USCITE +([0-9,]+\\.[0-9]{2})"))) totals["U"] = m[1];
        const std::regex account("([ 0-9][0-9]) .{20} +([0-9,]+\\.[0-9]{2})");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), account); it != std::sregex_iterator(); ++it) {
            const char side = it->position(0) < 39 ? 'E' : 'U';
            totals[side + std::to_string(std::stoi((*it)[1]))] = (*it)[2];
        }
    }
    return totals;
}

// The output of a shell command, or nullopt when it could not run.
std::optional<std::string> commandOutput(const std::string& command) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    // popen starts a shell, so it succeeds even when the command does not exist. The failure shows
    // only in the exit status, and output from a failed command is thrown away.
    if (::pclose(p) != 0) return std::nullopt;
    return out;
}

bool haveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// "1,234.50" or "-1234.5" as cents.
long long cents(std::string text) {
    std::erase(text, ',');
    // Rounds instead of truncating, because a decimal amount times 100 can land just below the
    // whole number of cents.
    return std::llround(std::stod(text) * 100);
}

// The balances of the journal's accounts as the tool gives them, in cents.
std::map<std::string, long long> toolBalances(const std::string& command) {
    const std::optional<std::string> out = commandOutput(command);
    // ASSERT macros cannot be used in a function that returns a value. After a failure the map
    // stays empty, and the caller's checks for each account then stop the test.
    EXPECT_TRUE(out.has_value()) << command;
    std::map<std::string, long long> balances;
    std::istringstream lines(out.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // The last bar is the separator, so a bar inside an account name would do no harm; lines
        // without one are skipped.
        const auto bar = line.rfind('|');
        if (bar != std::string::npos) balances[line.substr(0, bar)] = cents(line.substr(bar + 1));
    }
    return balances;
}

void expectTotalsOfTheSummary(const std::map<std::string, long long>& tool,
                              const std::map<std::string, std::string>& sintesi) {
    const std::map<std::string, std::string> accountOf = {{"E1", "Entrate:Stipendio"},
                                                          {"E2", "Entrate:Interessi"},
                                                          {"U1", "Uscite:Affitto"},
                                                          {"U2", "Uscite:Spesa alimentare"},
                                                          {"U3", "Uscite:Caff\xc3\xa8"}};
    long long income = 0, expense = 0;
    for (const auto& [key, account] : accountOf) {
        ASSERT_TRUE(sintesi.count(key)) << key;
        ASSERT_TRUE(tool.count(account)) << account;
        // Income accounts hold credits: their balances are negative.
        const long long value = key[0] == 'E' ? -tool.at(account) : tool.at(account);
        EXPECT_EQ(value, cents(sintesi.at(key))) << account;
        (key[0] == 'E' ? income : expense) += value;
    }
    EXPECT_EQ(income, cents(sintesi.at("E")));
    EXPECT_EQ(expense, cents(sintesi.at("U")));
    // Cash: the opening balance of January plus income less expense.
    EXPECT_EQ(tool.at("Cassa"), 150000 + income - expense);
}

// The journal's own text for a month of a few operations, written out by
// hand: the opening entry, one transaction per operation with its two
// postings, amounts lined up to end at column 52 (counted in characters,
// so that a name with an accented letter lines up too), the operation of
// amount 0 left out, a note that the syntax would read as a mark quoted,
// an operation without a note described by its account.
TEST(Journal, TextOfAFewPostings) {
    Folder f;
    f.write("GEN.ASC", Chart);
    f.write("CA992M01.CCA", monthFileBytes(3, 1500,
                                           {{1, 1, "Stipendio", 2150.37f, 3650.37f},
                                            {2, 1, "Affitto gennaio", -712.5f, 2937.87f},
                                            {8, 2, "", -83.19f, 2854.68f},
                                            {15, 2, "Rimborso", 0, 2854.68f},
                                            {20, 3, "*bar", -1.1f, 2853.58f}}));
    const ExportRun r = runWith({"journal", "--anno", "992", "--cartella", f.path().string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    EXPECT_EQ(r.out,
              "1992-01-01 Saldo di apertura\n"
              "    ; CA992M01.CCA\n"
              "    Cassa                                    1500.00\n"
              "    Patrimonio:Saldo iniziale               -1500.00\n"
              "\n"
              "1992-01-01 Stipendio\n"
              "    ; CA992M01.CCA operazione 0\n"
              "    Entrate:Stipendio                       -2150.37\n"
              "    Cassa                                    2150.37\n"
              "\n"
              "1992-01-02 Affitto gennaio\n"
              "    ; CA992M01.CCA operazione 1\n"
              "    Uscite:Affitto                            712.50\n"
              "    Cassa                                    -712.50\n"
              "\n"
              "1992-01-08 Spesa alimentare\n"
              "    ; CA992M01.CCA operazione 2\n"
              "    Uscite:Spesa alimentare                    83.19\n"
              "    Cassa                                     -83.19\n"
              "\n"
              "1992-01-20 '*bar\n"
              "    ; CA992M01.CCA operazione 4\n"
              "    Uscite:Caff\xc3\xa8                                1.10\n"
              "    Cassa                                      -1.10\n"
              "\n");
}

TEST(Journal, LedgerTotalsEqualTheYearEndSummary) {
    if (!haveCommand("ledger")) GTEST_SKIP() << "ledger is not installed";
    Folder f;
    writeYear(f);
    const ExportRun r = runWith({"journal", "--anno", "992", "--cartella", f.path().string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    f.write("year.journal", r.out);
    const std::string path = (f.path() / "year.journal").string();
    expectTotalsOfTheSummary(
        toolBalances("ledger -f '" + path +
                     "' --flat --no-total bal --balance-format '%(account)|%(quantity(display_total))\\n'"),
        summaryTotals(f));
    // The opening entry comes first, dated the first of January.
    EXPECT_EQ(r.out.rfind("1992-01-01 Saldo di apertura\n", 0), 0u) << r.out.substr(0, 80);
    EXPECT_NE(r.err.find("CA992M04.CCA non trovato"), std::string::npos);
}

TEST(Journal, HledgerReadsItToo) {
    if (!haveCommand("hledger")) GTEST_SKIP() << "hledger is not installed";
    Folder f;
    writeYear(f);
    const ExportRun r = runWith({"journal", "--anno", "992", "--cartella", f.path().string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    f.write("year.journal", r.out);
    const std::optional<std::string> csv =
        commandOutput("hledger -f '" + (f.path() / "year.journal").string() + "' bal --flat --no-total -O csv");
    ASSERT_TRUE(csv.has_value());
    std::map<std::string, long long> balances;
    for (const auto& row : readCsv(
             [&] {
                 std::string t = *csv;  // hledger ends its lines with LF alone
                 std::string crlf;
                 for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                 return crlf;
             }(),
             ','))
        if (row.size() == 2 && row[0] != "account") balances[row[0]] = cents(row[1]);
    expectTotalsOfTheSummary(balances, summaryTotals(f));
}

}  // namespace
}  // namespace gestiva::exporter::test
