// SPDX-License-Identifier: GPL-3.0-or-later
// importa's rules file on any bytes, against a small chart: it reads or
// fails with its line, and a description looked up by the rules read gets
// no account, the mark that leaves it out, or an account that has a name
// on the movement's side. The fold the text rules compare by gives the
// same text when applied again.
//
// Input: the rules file, a NUL byte, the movement's description (money in
// when its first byte is odd).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/chart.h"
#include "import/rules.h"

using namespace gestiva;

namespace {

// Income 1 .. 3 named and 4 not; expense 1 .. 4, one name with an accent
// in code page 437 (0x85 is "à") and one shared with the income side.
const ChartOfAccounts& chart() {
    static const ChartOfAccounts c = [] {
        ChartOfAccounts made;
        made.maxOperations = 100;
        made.accountCount = 4;
        made.incomeNames = {fitName("Stipendio"), fitName("Varie"), fitName("Rimborsi"), ""};
        made.expenseNames = {fitName("Affitto"), fitName("Spesa"), fitName("Varie"), fitName("Universit\x85")};
        return made;
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view text = bytes.substr(0, nul);
    const std::string_view description = nul == std::string_view::npos ? std::string_view{} : bytes.substr(nul + 1);

    const std::string folded = importer::foldedText(description);
    if (importer::foldedText(folded) != folded) std::abort();

    importer::Rules rules;
    try {
        rules = importer::parseRules(text, chart());
    } catch (const importer::RulesError& e) {
        if (e.line < 1 || e.message.empty()) std::abort();
        return 0;
    }
    const bool moneyIn = !description.empty() && (static_cast<unsigned char>(description[0]) & 1) != 0;
    const int account = importer::accountFor(rules, description, moneyIn);
    // A rule's "-" leaves the movement out: no account to check.
    if (account != 0 && account != importer::LeftOutAccount) {
        if (account < 1 || account > chart().accounts()) std::abort();
        const std::string& name = moneyIn ? chart().incomeName(account) : chart().expenseName(account);
        if (name.empty()) std::abort();
    }
    return 0;
}
