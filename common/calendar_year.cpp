// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/calendar_year.h"

#include <cstdio>

#include "common/month_file.h"

namespace gestiva {

// Builds and takes apart the texts that name years, month files and bank files, working by
// character position alone.
std::string yearDigitsText(int threeDigitYear) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", threeDigitYear);
    return text;
}

std::string CalendarMonth::monthFileName() const { return gestiva::monthFileName(yearDigits(), std::to_string(month)); }

std::string bankFileName(std::string_view account, std::string_view year) {
    return "C" + std::string(account) + std::string(year) + ".ASC";
}

std::optional<BankFileNameParts> bankFileNameParts(std::string_view name) {
    if (name.size() < 8) return std::nullopt;
    // "C0012026.ASC" gives "001" from places 1 to 3 and "2026" from places 4 to 7; the size test
    // above keeps both cuts inside the name.
    return BankFileNameParts{std::string(name.substr(1, 3)), std::string(name.substr(4, 4))};
}

bool isBankFileName(std::string_view name) {
    if (name.size() != 12 || (name[0] != 'C' && name[0] != 'c')) return false;
    for (std::size_t i = 1; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    std::string extension(name.substr(8));
    // Only a to z are raised, so the result does not depend on the locale.
    for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return extension == ".ASC";
}

}  // namespace gestiva
