// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/year_scan.h"

#include "common/file_failure.h"
#include "common/month_file.h"
#include "common/month_read_ahead.h"
#include "common/year_totals.h"
#include "platform/machine.h"
#include "platform/run_error.h"

namespace gestiva {

std::vector<YearScanMonth> monthsOfYear(std::string_view yearText, int firstMonth, int lastMonth) {
    std::vector<YearScanMonth> months;
    for (int month = firstMonth; month <= lastMonth; ++month)
        months.push_back({month, monthFileName(yearText, std::to_string(month))});
    return months;
}

namespace {

void tell(const std::function<void(const YearScanMonth&)>& hook, const YearScanMonth& month) {
    if (hook) hook(month);
}

// Opens the month's file and reads its first piece, under the error
// screen; a missing file passes quietly. False when it is missing. (Most
// months of a year are often missing: the disk's listing tells them
// without a raised failure; one gone since the listing is still 53.)
bool openMonth(Machine& m, int place, MonthFileScan& scan, const std::string& name) {
    bool absent = false;
    const bool opened = m.quietStep(
        place, [](int number) { return number == err::FileNotFound; },
        [&] {
            onFile(name, [&] {
                absent = !scan.openIfPresent(m.disk(), name);
                if (!absent) (void)scan.holdsNoData();
            });
        });
    return opened && !absent;
}

// How a scan reads the months it does not have from ahead: `before` once
// before a month's reading, `read` as its step, `reset` before a retry of
// it (putting back what the failed attempt changed), `after` once the step
// is done.
struct Reading {
    std::function<void()> before;
    MonthFileReading read;
    std::function<void()> reset;
    std::function<bool(const YearScanMonth&)> after;
};

YearScanEnd scanMonths(Machine& m, const std::vector<YearScanMonth>& months, const YearScanHooks& hooks,
                       const std::function<bool(std::size_t)>& fromAhead, const std::function<void()>& aheadDone,
                       const Reading& reading) {
    MonthFileScan scan;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const YearScanMonth& month = months[i];
        tell(hooks.looking, month);
        if (fromAhead && fromAhead(i)) {
            tell(hooks.found, month);
            if (aheadDone) aheadDone();
            continue;
        }
        if (!openMonth(m, hooks.openPlace, scan, month.name)) {
            tell(hooks.missing, month);
            continue;
        }
        tell(hooks.found, month);
        if (scan.holdsNoData()) {
            scan.close();
            tell(hooks.damaged, month);
            return YearScanEnd::Damaged;
        }
        if (reading.before) reading.before();
        // A retry reads the month again from its first byte.
        m.step(
            hooks.readPlace,
            [&] {
                scan.rewind();
                if (reading.reset) reading.reset();
            },
            [&] { onFile(month.name, [&] { reading.read(month, scan); }); });
        scan.close();
        if (reading.after && !reading.after(month)) return YearScanEnd::Stopped;
    }
    return YearScanEnd::Whole;
}

}  // namespace

YearScanEnd scanMonthFiles(Machine& m, const std::vector<YearScanMonth>& months, const YearScanHooks& hooks,
                           const MonthFileReading& read, const MonthDone& done) {
    return scanMonths(m, months, hooks, {}, {}, {{}, read, {}, done});
}

YearScanEnd scanMonthTotals(Machine& m, const std::vector<YearScanMonth>& months, const YearScanHooks& hooks,
                            YearTotals& totals, long long accounts, long long records) {
    // Large files are read ahead side by side; a month read cleanly ahead
    // gives its amounts, any other is read here, in turn.
    std::vector<std::string> names;
    names.reserve(months.size());
    for (const YearScanMonth& month : months) names.push_back(month.name);
    MonthReadAhead ahead(m.disk(), std::move(names), accounts, records);

    // A month is added up while it is read, as if it were read whole first:
    // a retry reads it again onto the totals as they were before it, and a
    // sum that overflows is raised after the reading, outside its step.
    YearTotals before(0);
    MonthTotalsFeed feed(totals);
    // A month read ahead comes in parts while it is read: what they added
    // is put back when the month turns out not to be read cleanly ahead,
    // and the month is then read here.
    const auto fromAhead = [&](std::size_t index) {
        if (ahead.workers() == 0) return false;
        before = totals;
        feed.restart();
        const bool clean = ahead.take(index, [&](const MonthAmounts& amounts, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                const OperationAmount operation = amounts[i];
                feed.add(operation.accountCode, operation.amount);
            }
        });
        if (clean) return true;
        totals = before;
        feed.restart();
        return false;
    };
    const Reading reading{
        [&] { before = totals; },
        [&](const YearScanMonth&, MonthFileScan& scan) {
            scan.skipHead(accounts);
            scan.readOperations(records, OperationFields::CodeAndAmount, [&](const OperationView& operation) {
                feed.add(operation.accountCode, operation.amount);
            });
        },
        [&] {
            totals = before;
            feed.restart();
        },
        [&](const YearScanMonth&) {
            feed.finish();
            return true;
        },
    };
    return scanMonths(
        m, months, hooks, fromAhead, [&] { feed.finish(); }, reading);
}

}  // namespace gestiva
