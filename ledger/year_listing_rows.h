// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the year listing by account, apart from reading and
// showing them: which operation records of a month file belong to the
// account, the row each of them shows, the month's total and the year's.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/month_file_scan.h"

namespace gestiva::ledger {

// The note of a row shows at most so many characters.
inline constexpr std::size_t YearListingNoteLength = 18;

// An operation record of account k's list: its index in the file, and
// what its row shows (the amount by its magnitude on the expense side).
struct ListedRecord {
    int index = 0;
    float date = 0;
    float amount = 0;
    std::array<char, YearListingNoteLength> note{};
    std::size_t noteLength = 0;
    std::string_view noteText() const { return {note.data(), noteLength}; }
};

// Adds the record read as the file's record `index` to `listed` when it
// belongs to account k of the list: its code k exactly, its amount above 0
// for income, below 0 for expense.
void listRecordOf(std::vector<ListedRecord>& listed, const OperationView& record, int index, int k, bool income);

// A month of the listing: the sum of its rows' amounts, added in the
// file's order, and whether it shows it (from 1 up only).
struct ListedMonth {
    float total = 0;
    bool showsTotal = false;
};
ListedMonth listedMonth(std::span<const ListedRecord> rows);

// The year's total: the totals the months show, added in order.
inline float addToYearTotal(float yearTotal, const ListedMonth& month) {
    return month.showsTotal ? yearTotal + month.total : yearTotal;
}

}  // namespace gestiva::ledger
