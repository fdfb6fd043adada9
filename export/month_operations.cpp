// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_operations.h"

#include "common/numbers.h"

namespace gestiva::exporter {

MonthOperations readMonthOperations(std::string bytes, const ChartOfAccounts& chart) {
    MonthFileReader in(std::move(bytes));
    if (in.holdsNoData()) throw SpoiltMonthFile{};
    const MonthFileHead head = readMonthFileHead(in, chart.accounts());
    if (!head.complete) throw SpoiltMonthFile{};
    MonthOperations month;
    month.openingBalance = in.number();
    const long long slots = chart.operations();
    for (long long n = 0; n <= slots && !in.atEnd(); ++n) month.operations.push_back(readOperationRecord(in));
    return month;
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
