// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accounts the household has booked before, learned by the shop's
// name: for a movement no rule takes, the account used most for the same
// cleaned text on the same side. A text counts by its readable form
// (readableDescription: no dates, card or reference numbers, the bank's
// phrases shortened), without regard to case, accents and blanks, so that
// "PAGAMENTO POS 03/02/2026 CARTA *4821 ESSELUNGA" and
// "Pagamento POS 17/03/2026 carta *4821 Esselunga" are the same shop.

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace gestiva::importer {

class AccountHistory {
public:
    // One booking of `text` (UTF-8) under `account` on its side.
    void add(std::string_view text, bool moneyIn, int account);
    // The account booked most often for `description` on its side (the
    // lower number of two as often); 0 when there is none.
    int suggest(std::string_view description, bool moneyIn) const;
    bool empty() const { return counts_.empty(); }

    // The text's key: readable, folded.
    static std::string key(std::string_view text);

private:
    std::map<std::pair<bool, std::string>, std::map<int, int>> counts_;
};

}  // namespace gestiva::importer
