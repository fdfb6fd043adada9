// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month files as CSV: a header row, then one row per operation: date,
// month file, operation number, account number, account name, note, amount,
// running balance. Each row is written as it is made.

#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_file_scan.h"
#include "export/export_month.h"
#include "export/output_buffer.h"

namespace gestiva::exporter {

class MonthCsvWriter {
public:
    // Writes the header row.
    MonthCsvWriter(const ChartOfAccounts& chart, char separator, char decimalMark, OutputBuffer& out);
    void beginMonth(const ExportMonth&) {}
    void add(const ExportMonth& month, long long n, const OperationView& op);

private:
    void field(std::string_view text);
    void number(double value);
    // The account's name as a CSV field's text.
    const std::string& accountName(long long code, float amount);

    const ChartOfAccounts& chart_;
    char separator_;
    char decimalMark_;
    OutputBuffer& out_;
    // Income and expense names of the accounts the chart names, made once.
    std::vector<std::string> incomeNames_, expenseNames_;
    std::string scratch_;
};

}  // namespace gestiva::exporter
