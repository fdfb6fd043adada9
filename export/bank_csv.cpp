// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bank_csv.h"

#include "bank/bank_file.h"
#include "bank/interest.h"
#include "export/text_forms.h"
#include "platform/cp437.h"

namespace gestiva::exporter {

namespace {

using bank::BankAccount;
using bank::Movement;

// The account as the bank program holds it after loading the file, with a
// table just long enough for its rows and closing rows.
BankAccount accountOf(bank::LoadedBankFile file) {
    BankAccount a;
    a.maxRows = file.maxRows;
    a.reservedValue = file.reservedValue;
    a.debitTotal = file.debitTotal;
    a.creditTotal = file.creditTotal;
    a.grossInterest = file.grossInterest;
    a.closingRow = file.closingRow;
    a.rate = file.rate;
    a.taxPercent = file.taxPercent;
    a.stampTime = file.stampTime;
    a.stampDate = file.stampDate;
    a.tableExists = true;
    a.rows.resize(static_cast<std::size_t>(bank::wholeNumber(file.closingRow)) + 3);
    for (std::size_t r = 0; r < file.rows.size() && r + 1 < a.rows.size(); ++r) a.rows[r + 1] = std::move(file.rows[r]);
    return a;
}

std::string valueDate(const Movement& m) {
    if (m.valueDay == 0 && m.valueMonth == 0) return {};
    return shortestText(m.valueDay, '.') + "/" + shortestText(m.valueMonth, '.');
}

}  // namespace

std::string bankCsv(const std::string& bytes, char separator, char decimalMark) {
    BankAccount a = accountOf(bank::parseBankFile(bytes));
    bank::calculateInterest(a);
    auto money = [&](double v) { return decimalText(v, 2, decimalMark); };

    std::string text = csvRecord({"Data", "Valuta", "Descrizione", "Lato", "Capitale", "Saldo", "Lato saldo", "Giorni",
                                  "Numeri DARE", "Numeri AVERE"},
                                 separator);
    const int last = bank::wholeNumber(a.closingRow) + 2;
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
    summary("Interessi netti", money(static_cast<double>(a.grossInterest) - static_cast<double>(a.taxAmount)));
    summary("Risultato", money(a.result));
    return text;
}

}  // namespace gestiva::exporter
