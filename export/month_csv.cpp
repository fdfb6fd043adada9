// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_csv.h"

#include "common/numbers.h"
#include "export/text_forms.h"
#include "platform/cp437.h"

namespace gestiva::exporter {

MonthCsvWriter::MonthCsvWriter(const ChartOfAccounts& chart, char separator, char decimalMark)
    : chart_(chart), separator_(separator), decimalMark_(decimalMark) {
    text_ = csvRecord({"Data", "File", "Operazione", "Conto", "Nome conto", "Nota", "Importo", "Saldo"}, separator_);
}

void MonthCsvWriter::add(const ExportMonth& month) {
    for (std::size_t n = 0; n < month.data.operations.size(); ++n) {
        const MonthOperationRecord& op = month.data.operations[n];
        const long long code = roundWhole(op.accountCode);
        text_ += csvRecord({isoDate(month.month, op.date), month.fileName, std::to_string(n), std::to_string(code),
                            spreadsheetText(cp437ToUtf8(accountNameOf(chart_, code, op.amount))),
                            spreadsheetText(cp437ToUtf8(op.note)), decimalText(op.amount, 2, decimalMark_),
                            decimalText(op.balance, 2, decimalMark_)},
                           separator_);
    }
}

}  // namespace gestiva::exporter
