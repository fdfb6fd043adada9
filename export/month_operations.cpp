// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_operations.h"

namespace gestiva::exporter {

float openMonthOperations(MonthFileScan& scan, Disk& disk, const std::string& name, const ChartOfAccounts& chart) {
    scan.open(disk, name);
    if (scan.holdsNoData()) throw SpoiltMonthFile{};
    // The results (62 when the file ends inside them), then the account
    // rows: a file that ends before one of them is spoilt, one that ends
    // inside a row is 62.
    if (!scan.skipResultsAndRows(chart.accounts())) throw SpoiltMonthFile{};
    return scan.number();
}

std::string accountNameOf(const ChartOfAccounts& chart, long long code, float amount) {
    if (amount == 0 || code < 1 || code > chart.accounts()) return {};
    return unpaddedName(amount > 0 ? chart.incomeName(code) : chart.expenseName(code));
}

}  // namespace gestiva::exporter
