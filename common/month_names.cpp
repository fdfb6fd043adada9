// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/month_names.h"

#include <string>

#include "platform/run_error.h"

namespace gestiva {

// Both functions turn a month counted from 1 into an index from 0; a bad month raises a failure in
// one and gives three blanks in the other.
std::string_view monthName(long long month) {
    if (month < 1 || month > 12) raise(err::BadIndex, "month " + std::to_string(month));
    return MonthNames[static_cast<std::size_t>(month - 1)];
}

std::string_view monthAbbreviation(long long month) {
    if (month < 1 || month > 12) return "   ";
    return MonthNames[static_cast<std::size_t>(month - 1)].substr(0, 3);
}

}  // namespace gestiva
