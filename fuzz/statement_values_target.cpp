// SPDX-License-Identifier: GPL-3.0-or-later
// The date and amount readers of importa on any text: a date read is a day
// of the calendar, and an amount read is digits with at most one point,
// which the suite's number reading takes as an amount typed would be.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/numbers.h"
#include "statement_input.h"
#include "import/statement_values.h"
#include "platform/run_error.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<importer::StatementDate> date = importer::statementDate(text)) {
        if (!importer::isCalendarDate(*date)) std::abort();
    }
    if (const std::optional<importer::StatementAmount> amount = importer::statementAmount(text)) {
        if (!fuzz::isAmountText(amount->text)) std::abort();
        try {
            if (numberValue(amount->text) < 0) std::abort();
        } catch (const RunError& e) {
            if (e.number() != err::NumberOverflow) std::abort();  // too large for a stored value
        }
    }
    return 0;
}
