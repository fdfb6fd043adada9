// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/command_line.h"

#include <charconv>

#include "common/numbers.h"
#include "import/statement_values.h"
#include "platform/run_error.h"

namespace gestiva::importer {

// Reads the values given to options. What cannot be used ends in a UsageError through refuse,
// except in readWholeNumber, which answers false and leaves the message to its caller.
void refuse(std::string message) { throw UsageError{std::move(message)}; }

const std::string& ArgumentList::valueOf(const std::string& option) {
    if (done()) refuse("manca il valore di " + option);
    return take();
}

bool readWholeNumber(const std::string& text, long& value) {
    // Nine digits, at most 999999999, fit even a 32-bit long; a sign or a blank is refused below.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

float amountOption(const std::string& option, const std::string& text) {
    const std::optional<StatementAmount> amount = statementAmount(text);
    if (!amount) refuse("valore non valido per " + option + ": '" + text + "'");
    try {
        const float value = numberValue(amount->text);
        // The amount's text carries no sign, so it is put back here: 12.50 marked negative gives
        // -12.5.
        return amount->negative ? -value : value;
    } catch (const RunError&) {
        refuse("valore troppo grande per " + option + ": '" + text + "'");
    }
}

}  // namespace gestiva::importer
