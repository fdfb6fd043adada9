// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/suggestions.h"

#include "import/readable_description.h"
#include "import/rules.h"

namespace gestiva::importer {

// Counts bookings by side and folded text and answers with the account counted most; add and
// suggest share key, so differently written texts meet.
std::string AccountHistory::key(std::string_view text) { return foldedText(readableDescription(text)); }

void AccountHistory::add(std::string_view text, bool moneyIn, int account) {
    const std::string k = key(text);
    if (k.empty() || account <= 0) return;
    ++counts_[{moneyIn, k}][account];
}

int AccountHistory::suggest(std::string_view description, bool moneyIn) const {
    const auto found = counts_.find({moneyIn, key(description)});
    if (found == counts_.end()) return 0;
    int best = 0, most = 0;
    // The map runs in ascending account order and only a higher count replaces the best: accounts
    // 12 and 30 with three each give 12.
    for (const auto& [account, times] : found->second)
        if (times > most) best = account, most = times;
    return best;
}

}  // namespace gestiva::importer
