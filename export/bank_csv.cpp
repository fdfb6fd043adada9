// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bank_csv.h"

#include "common/bank_file.h"
#include "common/bank_interest.h"
#include "export/text_forms.h"
#include "platform/cp437.h"

namespace gestiva::exporter {

namespace {

// Turns the bytes of a bank file into one CSV text: they are parsed into an account, the interest
// is worked out on it, and the rows and then the summary are appended in order. Figures follow the
// caller's decimal mark, but the value date does not. That date is left blank only when day and
// month are both 0.
std::string valueDate(const Movement& m) {
    if (m.valueDay == 0 && m.valueMonth == 0) return {};
    return shortestText(m.valueDay, '.') + "/" + shortestText(m.valueMonth, '.');
}

}  // namespace

std::string bankCsv(const std::string& bytes, char separator, char decimalMark) {
    BankAccount a;
    putIntoAccount(a, parseBankFile(bytes));
    // Works on the rows just put into the account, and must run before the summary reads its
    // results.
    calculateInterest(a);
    auto money = [&](double v) { return decimalText(v, 2, decimalMark); };

    std::string text = csvRecord({"Data", "Valuta", "Descrizione", "Lato", "Capitale", "Saldo", "Lato saldo", "Giorni",
                                  "Numeri DARE", "Numeri AVERE"},
                                 separator);
    // closingRow is the first of the three closing rows: if it is 10, the last row written is 12.
    const int last = wholeNumber(a.closingRow) + 2;
    for (int r = 1; r <= last; ++r) {
        const Movement& m = a.row(r);
        text +=
            csvRecord({spreadsheetText(cp437ToUtf8(m.dateText)), valueDate(m),
                       spreadsheetText(cp437ToUtf8(m.description)), m.side, money(m.capital), money(m.balanceAmount),
                       m.balanceSide, shortestText(m.days, decimalMark), money(m.debitNumbers), money(m.creditNumbers)},
                      separator);
    }
    text += "\r\n";
    const auto summary = [&](const char* label, const std::string& value) {
        text += csvRecord({label, value}, separator);
    };
    summary("Tasso interessi %", shortestText(a.rate, decimalMark));
    summary("Totale numeri DARE", money(a.debitTotal));
    summary("Totale numeri AVERE", money(a.creditTotal));
    summary("Saldo numeri", money(a.numbersBalance));
    summary("Interessi lordi", money(a.grossInterest));
    summary("Ritenuta fiscale %", shortestText(a.taxPercent, decimalMark));
    summary("Ritenuta fiscale", money(a.taxAmount));
    // Taken from the unrounded fields, so it can differ by a cent from the two lines above: 10.004
    // less 2.006 is written 8.00, not 7.99.
    summary("Interessi netti", money(static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount)));
    summary("Risultato", money(a.result));
    return text;
}

}  // namespace gestiva::exporter
