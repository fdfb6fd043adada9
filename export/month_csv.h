// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month files as CSV: a header row, then one row per operation: date,
// month file, operation number, account number, account name, note, amount,
// running balance.

#include <string>

#include "common/chart.h"
#include "export/export_month.h"

namespace gestiva::exporter {

class MonthCsvWriter {
public:
    MonthCsvWriter(const ChartOfAccounts& chart, char separator, char decimalMark);
    void add(const ExportMonth& month);
    const std::string& text() const { return text_; }

private:
    const ChartOfAccounts& chart_;
    char separator_;
    char decimalMark_;
    std::string text_;
};

}  // namespace gestiva::exporter
