// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_operations.h"

#include "common/month_file.h"
#include "common/numbers.h"

namespace gestiva::exporter {

float openMonthOperations(MonthFileScan& scan, Disk& disk, const std::string& name, const ChartOfAccounts& chart) {
    scan.open(disk, name);
    if (scan.holdsNoData()) throw SpoiltMonthFile{};
    // The results (62 when the file ends inside them), then the account
    // rows: a file that ends before one of them is spoilt, one that ends
    // inside a row is 62.
    for (std::size_t i = 0; i < MonthResultCount; ++i) (void)scan.number();
    for (long long k = 1; k <= chart.accounts(); ++k) {
        if (scan.atEnd()) throw SpoiltMonthFile{};
        for (int i = 0; i < 4; ++i) (void)scan.number();
    }
    return scan.number();
}

std::string unpaddedName(std::string_view name) {
    std::size_t length = name.size();
    while (length > 0) {
        // Position `length` (from 1) holds a padding blank when odd, a
        // padding full stop when even.
        const char padding = length % 2 == 1 ? ' ' : '.';
        if (name[length - 1] != padding) break;
        --length;
    }
    std::string_view text = name.substr(0, length);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string accountNameOf(const ChartOfAccounts& chart, long long code, float amount) {
    if (amount == 0 || code < 1 || code > chart.accounts()) return {};
    return unpaddedName(amount > 0 ? chart.incomeName(code) : chart.expenseName(code));
}

}  // namespace gestiva::exporter
