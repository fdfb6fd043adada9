// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/bank_movement.h"

#include <cstdint>

#include "common/bank_day_count.h"
#include "common/bank_interest.h"
#include "common/numbers.h"
#include "import/readable_description.h"
#include "import/text_encoding.h"
#include "platform/cp437.h"
#include "platform/run_error.h"

namespace gestiva::importer {

std::string bankDescription(std::string_view utf8) {
    std::string typed;
    forEachUtf8Char(utf8, [&](const Utf8Char& character) {
        const char32_t cp = character.cp;
        // What the keyboard gives for the character, and what the entry
        // keeps of that: printable characters, accents as apostrophes.
        if (cp < 0x20 || cp == 0x7F) {
            typed.push_back(' ');
            return;
        }
        for (char c : unicodeToCp437Text(cp)) typed += cp437ToAscii(static_cast<std::uint8_t>(c));
    });
    std::string text;
    for (char c : typed) {
        if (c == ',') c = ' ';
        // A double quote would open a quoted item when the file is read
        // back, and the description would come back cut.
        if (c == '"') c = '\'';
        if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
        text.push_back(c);
    }
    if (text.size() > DescriptionWidth) text.resize(DescriptionWidth);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string bankDateText(const StatementDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month);
}

Movement bankMovement(const StatementMovement& e) {
    Movement m;
    m.dateText = bankDateText(e.booking);
    m.description = bankDescription(readableDescription(e.description));
    m.side = e.moneyIn ? "A" : "D";
    try {
        m.capital = numberValue(e.amountText);
    } catch (const RunError&) {
        // Beyond single precision: refused as a typed one would be.
        m.capital = 1e30f;
    }
    const StatementDate& value = e.value ? *e.value : e.booking;
    m.valueDay = static_cast<float>(value.day);
    m.valueMonth = static_cast<float>(value.month);
    m.days = dayCount(m.valueDay, m.valueMonth);
    setMovementNumbers(m);
    return m;
}

bool dayAndMonthOf(const std::string& dateText, int& day, int& month) {
    int numbers[2] = {-1, -1};
    int n = 0;
    for (std::size_t i = 0; i < dateText.size() && n < 2;) {
        if (dateText[i] < '0' || dateText[i] > '9') {
            if (n == 0 && i == 0) return false;
            ++i;
            continue;
        }
        int v = 0;
        while (i < dateText.size() && dateText[i] >= '0' && dateText[i] <= '9' && v < 1000)
            v = v * 10 + (dateText[i++] - '0');
        numbers[n++] = v;
    }
    day = numbers[0];
    month = numbers[1];
    return n == 2;
}

}  // namespace gestiva::importer
