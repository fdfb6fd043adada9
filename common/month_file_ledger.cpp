// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_file_ledger.h"

#include <utility>
#include <vector>

#include "common/month_file.h"

namespace gestiva {

namespace {

// Moves a whole month between the ledger and month file bytes. monthFileBytes writes the head, the
// opening balance and the operations in that order; readMonthFileBytes takes them back in three
// parts, each handed to a runner that may rewind and repeat it. The parts share one reader, so
// each begins where the previous one stopped. resultsOf and storeResults must agree on which array
// position holds which figure.
MonthResults resultsOf(const BalanceResult& r) {
    return {r.totalIncome, r.totalExpense,  r.expenseIncomePct, r.incomeExpensePct, r.netBalance,
            r.realGrowth,  r.growthRatePct, r.growth,           r.finalBalance};
}

void storeResults(BalanceResult& r, const MonthResults& v) {
    r.totalIncome = v[0];
    r.totalExpense = v[1];
    r.expenseIncomePct = v[2];
    r.incomeExpensePct = v[3];
    r.netBalance = v[4];
    r.realGrowth = v[5];
    r.growthRatePct = v[6];
    r.growth = v[7];
    r.finalBalance = v[8];
}

// The default runner ignores the rewind function and reads once, so a failure goes straight to the
// caller.
void runOnce(MonthFilePart, const std::function<void()>&, const std::function<void()>& read) { read(); }

}  // namespace

// The reading side expects as many rows as accountIncome has entries less one, so `accounts` must
// match that for the bytes to read back.
std::string monthFileBytes(const MonthLedger& month, int accounts) {
    const BalanceResult& r = month.results;
    std::vector<MonthAccountRow> rows;
    for (int k = 1; k <= accounts; ++k)
        rows.push_back({checkedAt(r.accountIncome, k), checkedAt(r.accountExpense, k), checkedAt(r.accountIncomePct, k),
                        checkedAt(r.accountExpensePct, k)});
    MonthFileText out;
    writeMonthFileHead(out, resultsOf(r), rows);
    out.number(month.openingBalance);
    out.endRecord();
    for (std::size_t n = 0; n < month.operations.size(); ++n) {
        const Operation& op = month.operations[n];
        // The first date of 0 ends the list, even if later slots hold operations.
        if (op.date == 0.0f) break;
        writeOperationRecord(out, {op.date, op.accountCode, op.note, op.amount, op.balance});
    }
    return out.bytes();
}

MonthFileReading readMonthFileBytes(std::string bytes, MonthLedger& month, const MonthFilePartRunner& runPart) {
    const MonthFilePartRunner& run = runPart ? runPart : MonthFilePartRunner(runOnce);
    BalanceResult& r = month.results;
    const int accounts = static_cast<int>(r.accountIncome.size()) - 1;
    // Dates are cleared before anything is read, so old operations do not survive an empty file or
    // a failed part.
    month.operations.clearDates();
    MonthFileReader in(std::move(bytes));
    if (in.holdsNoData()) return MonthFileReading::NoData;

    // Each part starts again from its first byte when it is run again.
    const MonthFileReader start = in;
    // The head is read into a local and stored only after its part succeeds, so a failed try
    // leaves the month's results as they were.
    MonthFileHead head;
    run(
        MonthFilePart::Head, [&] { in = start; }, [&] { head = readMonthFileHead(in, accounts); });
    storeResults(r, head.results);
    for (std::size_t i = 0; i < head.accountRows.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        checkedAt(r.accountIncome, k) = head.accountRows[i][0];
        checkedAt(r.accountExpense, k) = head.accountRows[i][1];
        checkedAt(r.accountIncomePct, k) = head.accountRows[i][2];
        checkedAt(r.accountExpensePct, k) = head.accountRows[i][3];
    }
    // Rows already read have been stored by now; the remaining accounts and the opening balance
    // keep their earlier values.
    if (!head.complete) return MonthFileReading::MissingAccounts;

    // A copy of the reader carries its bytes and its position, so assigning it back rewinds to
    // this part and not to the start of the file.
    const MonthFileReader beforeOpening = in;
    run(
        MonthFilePart::Opening, [&] { in = beforeOpening; }, [&] { month.openingBalance = in.number(); });
    const MonthFileReader beforeOperations = in;
    run(
        MonthFilePart::Operations, [&] { in = beforeOperations; },
        [&] {
            // Stops at the last slot or at the end of the data, whichever comes first. A repeated
            // run starts again at slot 0 and overwrites what the failed one stored.
            for (std::size_t n = 0; n < month.operations.size(); ++n) {
                if (in.atEnd()) break;
                const MonthOperationRecord record = readOperationRecord(in);
                month.operations[n] =
                    Operation{record.date, record.accountCode, record.note, record.amount, record.balance};
            }
        });
    return MonthFileReading::Complete;
}

}  // namespace gestiva
