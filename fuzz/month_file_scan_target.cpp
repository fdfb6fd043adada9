// SPDX-License-Identifier: GPL-3.0-or-later
// The month-file scan (the streamed reader of the year scans and the
// exporter) against the whole-file reader, over any bytes and any piece
// size: the same head, the same records with the same values bit for bit,
// and the same failure at the same record, or none for both; with every
// number worked out, or with the dropped ones only checked.
//
// Input: one byte for A (0..63), one for N (0..255), two for the piece
// size (1..4096), one choosing the fields worked out, the file's bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/month_file.h"
#include "common/month_file_scan.h"
#include "platform/run_error.h"

using namespace gestiva;

namespace {

struct Reading {
    bool spoilt = false;  // no data, or the file ends before an account row
    int failure = 0;      // the failure number, 0 for none
    std::vector<MonthOperationRecord> records;
};

// The same bits: a NaN is the same as itself, 0 is not -0.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The whole-file reader, reading the numbers whose value is dropped as the
// year scans do (checked for what could make them fail, not worked out).
Reading whole(const std::string& bytes, long long accounts, long long slots, bool all) {
    Reading r;
    MonthFileReader in(bytes);
    if (in.holdsNoData()) return r.spoilt = true, r;
    try {
        const MonthFileHead head = readMonthFileHead(in, accounts);
        if (!head.complete) return r.spoilt = true, r;
        const auto dropped = [&] {
            if (all) return in.number();
            in.skipNumber();
            return 0.0f;
        };
        (void)dropped();
        for (long long n = 0; n <= slots && !in.atEnd(); ++n) {
            MonthOperationRecord record;
            record.date = dropped();
            record.accountCode = in.number();
            record.note = in.text();
            record.amount = in.number();
            record.balance = dropped();
            r.records.push_back(std::move(record));
        }
    } catch (const RunError& e) {
        r.failure = e.number();
    }
    return r;
}

Reading scanned(const std::string& bytes, long long accounts, long long slots, std::size_t piece, bool all) {
    Reading r;
    MonthFileScan scan(piece);
    scan.openBytes(bytes);
    if (scan.holdsNoData()) return r.spoilt = true, r;
    try {
        for (std::size_t i = 0; i < MonthResultCount; ++i) (void)scan.number();
        for (long long k = 1; k <= accounts; ++k) {
            if (scan.atEnd()) return r.spoilt = true, r;
            for (int i = 0; i < 4; ++i) (void)scan.number();
        }
        if (all)
            (void)scan.number();
        else
            scan.skipNumber();
        scan.readOperations(operationSlots(slots), all ? OperationFields::All : OperationFields::CodeAndAmount,
                            [&](const OperationView& v) {
                                r.records.push_back({v.date, v.accountCode, std::string(v.note), v.amount, v.balance});
                            });
    } catch (const RunError& e) {
        r.failure = e.number();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const long long accounts = data[0] % 64;
    const long long slots = data[1];
    const std::size_t piece = 1 + (static_cast<std::size_t>(data[2]) << 8 | data[3]) % 4096;
    const bool all = (data[4] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 5), size - 5);
    const Reading a = whole(bytes, accounts, slots, all);
    const Reading b = scanned(bytes, accounts, slots, piece, all);
    if (a.spoilt != b.spoilt || a.failure != b.failure || a.records.size() != b.records.size()) std::abort();
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        const MonthOperationRecord& x = a.records[i];
        const MonthOperationRecord& y = b.records[i];
        if (!same(x.accountCode, y.accountCode) || !same(x.amount, y.amount) || x.note != y.note) std::abort();
        if (!same(x.date, y.date) || !same(x.balance, y.balance)) std::abort();
    }
    return 0;
}
