// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/balance_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

// Rounds to the nearest cent after widening to double, so a stored 1554.9 becomes 155490;
// comparing and printing both use this whole number.
long long cents(float value) { return std::llround(static_cast<double>(value) * 100.0); }

}  // namespace

const StatedBalance* balanceToCheck(const BankStatement& statement) {
    const StatedBalance* chosen = nullptr;
    // A closing balance gives true and sorts after an opening one of the same day. The key reads
    // the date unguarded, so undated balances must be skipped first.
    const auto key = [](const StatedBalance& b) {
        return std::tuple(b.date->year, b.date->month, b.date->day, !b.opening);
    };
    for (const StatedBalance& b : statement.balances) {
        if (!b.date || !statedValue(b)) continue;
        // An equal key also replaces the choice, so the last listed wins. The pointer returned
        // points into the statement.
        if (!chosen || !(key(b) < key(*chosen))) chosen = &b;
    }
    return chosen;
}

std::optional<float> statedValue(const StatedBalance& balance) {
    try {
        const float value = numberValue(balance.amountText);
        if (!std::isfinite(value)) return std::nullopt;
        return balance.negative ? -value : value;
    } catch (const RunError&) {
        return std::nullopt;
    }
}

bool balancesAgree(float bank, float account) { return cents(bank) == cents(account); }

std::string italianAmount(float value) {
    const long long all = cents(value);
    const long long whole = std::llabs(all) / 100;
    std::string digits = std::to_string(whole);
    // Points go in from the right: 1234567 becomes 1234.567, then 1.234.567; three digits or fewer
    // get none.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ",%02lld", std::llabs(all) % 100);
    return (all < 0 ? "-" : "") + digits + fraction;
}

std::string balanceCheckLine(const StatementDate& day, float bank, float account) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", day.day % 100, day.month % 100, day.year % 10000);
    std::string line = std::string("Saldo della banca al ") + date + ": " + italianAmount(bank) + " - il conto ";
    if (balancesAgree(bank, account)) return line + "concorda";
    line += "da' " + italianAmount(account) + ": ";
    // Above 0 the bank holds more: 155490 - 152090 = 3400 prints "mancano 34,00".
    const long long difference = cents(bank) - cents(account);
    const float shown = static_cast<float>(static_cast<double>(std::llabs(difference)) / 100.0);
    return line + (difference > 0 ? "mancano " + italianAmount(shown) : italianAmount(shown) + " in piu'");
}

}  // namespace gestiva::importer
