// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's file read from any bytes, as importa reads the file it is
// given: the bytes are written to a file in the current folder (the OFX
// reader reads its file by name) and read in the format asked. The file
// either reads, every movement within what the imports take (a date of the
// calendar, an amount of digits with at most one point), or fails with the
// reader's own failure; anything else that escapes is a fault. The
// balances a statement states are held to the same.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "import/statement_reading.h"
#include "import/statement_values.h"
#include "import/bank_statement.h"

namespace gestiva::fuzz {

// "1234.56", "0.5", "12": digits with at most one point between them.
inline bool isAmountText(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    int points = 0;
    for (const char c : text) {
        if (c == '.')
            ++points;
        else if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    }
    return points <= 1;
}

inline void checkMovements(const importer::BankStatement& statement) {
    for (const importer::StatementMovement& movement : statement.movements) {
        if (!importer::isCalendarDate(movement.booking)) std::abort();
        if (movement.value && !importer::isCalendarDate(*movement.value)) std::abort();
        if (!isAmountText(movement.amountText)) std::abort();
    }
    for (const importer::StatedBalance& balance : statement.balances) {
        if (balance.date && !importer::isCalendarDate(*balance.date)) std::abort();
        if (!isAmountText(balance.amountText)) std::abort();
    }
}

inline void readStatementBytes(std::string_view bytes, const importer::StatementReading& reading) {
    static const std::string path = "fuzz-input";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }
    try {
        checkMovements(importer::readStatement(path, reading));
    } catch (const importer::StatementError& e) {
        if (e.what.empty()) std::abort();  // a failure always says what was wrong
    }
}

}  // namespace gestiva::fuzz
