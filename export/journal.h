// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month files as a journal in the common plain-text accounting syntax
// (ledger, hledger): the first month's opening balance as an opening
// entry, then one transaction per operation, a posting to Entrate:<name>
// or Uscite:<name> and one to Cassa, amounts with two decimals.
//
// The journal's totals are sums of the two-decimal amounts, made exactly by
// those tools; the suite adds the single-precision amounts. The two agree
// to the cent while the sums stay within the seven significant digits of
// single precision (below 100,000.00 for amounts in cents). Each
// transaction is written as it is made.

#include <map>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_file_scan.h"
#include "export/export_month.h"
#include "export/output_buffer.h"

namespace gestiva::exporter {

// The journal name of an account: "Entrate:" or "Uscite:" and the chart's
// name without its padding, with the characters the journal syntax gives a
// meaning (":" between account levels, runs of blanks, tabs) made plain;
// an account without a name is "Conto <k>". Two accounts of one side with
// the same name get their numbers after the name, so every account of the
// chart keeps its own total.
class JournalAccounts {
public:
    explicit JournalAccounts(const ChartOfAccounts& chart);
    std::string income(long long k) const;
    std::string expense(long long k) const;

private:
    std::string nameOf(bool incomeSide, long long k) const;
    const ChartOfAccounts& chart_;
    std::map<std::string, int> incomeUses_, expenseUses_;
};

inline constexpr const char* CashAccount = "Cassa";
inline constexpr const char* OpeningAccount = "Patrimonio:Saldo iniziale";

class JournalWriter {
public:
    JournalWriter(const ChartOfAccounts& chart, OutputBuffer& out);
    // The first month's opening balance is the journal's opening entry.
    void beginMonth(const ExportMonth& month);
    void add(const ExportMonth& month, long long n, const OperationView& op);

private:
    void posting(std::string_view account, double amount);
    const std::string& accountName(bool income, long long code);

    const ChartOfAccounts& chart_;
    JournalAccounts accounts_;
    OutputBuffer& out_;
    bool opened_ = false;
    // The journal names of the accounts the chart names, made once.
    std::vector<std::string> incomeNames_, expenseNames_;
    std::string scratch_, description_;
};

}  // namespace gestiva::exporter
