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

std::string accountNameOf(const ChartOfAccounts& chart, long long code, float amount) {
    if (amount == 0 || code < 1 || code > chart.accounts()) return {};
    return unpaddedName(amount > 0 ? chart.incomeName(code) : chart.expenseName(code));
}

}  // namespace gestiva::exporter
