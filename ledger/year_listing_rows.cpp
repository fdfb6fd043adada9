// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/year_listing_rows.h"

#include <algorithm>

namespace gestiva::ledger {

void listRecordOf(std::vector<ListedRecord>& listed, const OperationView& record, int index, int k, bool income) {
    // An amount of exactly 0 belongs to neither list.
    const bool belongs =
        record.accountCode == static_cast<float>(k) && (income ? record.amount > 0.0f : record.amount < 0.0f);
    if (!belongs) return;
    ListedRecord& row = listed.emplace_back();
    row.index = index;
    row.date = record.date;
    row.amount = income ? record.amount : -record.amount;
    // A note of 25 characters keeps its first 18. The characters are copied, so the row does not
    // depend on the record's own storage.
    row.noteLength = std::min(record.note.size(), row.note.size());
    std::copy_n(record.note.data(), row.noteLength, row.note.data());
}

ListedMonth listedMonth(std::span<const ListedRecord> rows) {
    ListedMonth month;
    for (const ListedRecord& row : rows) month.total = month.total + row.amount;
    // Below 1 the month's rows are still listed, but addToYearTotal leaves their sum out: 0.80
    // adds nothing to the year.
    month.showsTotal = month.total >= 1.0f;
    return month;
}

}  // namespace gestiva::ledger
