// SPDX-License-Identifier: GPL-3.0-or-later
// The month-file reading that every reader of month files shares, over
// any bytes: the results, the account rows of a chart of A accounts, the
// opening balance and the operation records of N slots, read while the
// file lasts, as the ledger's load and the year scans do. Each reader
// either gives the records or raises 62 (the file ends inside a record).
//
// Input: one byte for A (0..63), one for N (0..255), the file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/month_file.h"
#include "common/numbers.h"
#include "platform/run_error.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const long long accounts = data[0] % 64;
    const long long slots = data[1];
    MonthFileReader in(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    if (in.holdsNoData()) return 0;
    try {
        const MonthFileHead head = readMonthFileHead(in, accounts);
        if (static_cast<long long>(head.accountRows.size()) > accounts) std::abort();
        if (head.complete != (static_cast<long long>(head.accountRows.size()) == accounts)) std::abort();
        if (!head.complete) return 0;
        (void)in.number();  // the opening balance
        for (long long n = 0; n <= slots && !in.atEnd(); ++n) (void)readOperationRecord(in);
    } catch (const RunError& e) {
        if (e.number() != err::PastEnd && e.number() != err::NumberOverflow) std::abort();
    }
    return 0;
}
