#include "export/month_csv.h"

#include <cstdio>

#include "common/numbers.h"
#include "export/text_forms.h"

namespace gestiva::exporter {

std::string isoDate(const MonthOfYear& m, float day, bool* clamped) {
    const long long whole = roundWhole(day);
    const int last = daysInMonth(m.fullYear, m.month);
    const long long held = whole < 1 ? 1 : (whole > last ? last : whole);
    if (clamped) *clamped = held != whole;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02lld", m.fullYear, m.month, held);
    return text;
}

MonthCsvWriter::MonthCsvWriter(const ChartOfAccounts& chart, char separator, char decimalMark)
    : chart_(chart), separator_(separator), decimalMark_(decimalMark) {
    text_ = csvRecord({"Data", "File", "Operazione", "Conto", "Nome conto", "Nota", "Importo", "Saldo"}, separator_);
}

void MonthCsvWriter::add(const ExportMonth& month) {
    for (std::size_t n = 0; n < month.data.operations.size(); ++n) {
        const MonthOperationRecord& op = month.data.operations[n];
        const long long code = roundWhole(op.accountCode);
        text_ += csvRecord({isoDate(month.month, op.date), month.fileName, std::to_string(n), std::to_string(code),
                            spreadsheetText(utf8(accountNameOf(chart_, code, op.amount))),
                            spreadsheetText(utf8(op.note)), decimalText(op.amount, 2, decimalMark_),
                            decimalText(op.balance, 2, decimalMark_)},
                           separator_);
    }
}

}  // namespace gestiva::exporter
