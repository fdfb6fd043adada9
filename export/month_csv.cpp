// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_csv.h"

#include "common/numbers.h"
#include "export/month_operations.h"
#include "export/text_forms.h"
#include "platform/cp437.h"

namespace gestiva::exporter {

namespace {

// Writes operations as CSV rows. The constructor converts the chart's account names once and puts
// out the header; add then sends one row, field by field, straight into the output buffer, with
// quoting decided in field. The chart and the buffer are kept by reference and must outlive the
// writer. Because accountName returns a reference, its empty answer needs a string that outlives
// the call, which is NoName.
const std::string NoName;

// Account k lands at index k - 1. The shorter of chart and name list sets the count, so names
// beyond the chart's accounts are dropped.
std::vector<std::string> csvNames(const ChartOfAccounts& chart, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    const auto named = std::min<long long>(chart.accounts(), static_cast<long long>(names.size()));
    for (long long k = 1; k <= named; ++k)
        out.push_back(spreadsheetText(cp437ToUtf8(unpaddedName(names[static_cast<std::size_t>(k - 1)]))));
    return out;
}

}  // namespace

MonthCsvWriter::MonthCsvWriter(const ChartOfAccounts& chart, char separator, char decimalMark, OutputBuffer& out)
    : chart_(chart),
      separator_(separator),
      decimalMark_(decimalMark),
      out_(out),
      incomeNames_(csvNames(chart, chart.incomeNames)),
      expenseNames_(csvNames(chart, chart.expenseNames)) {
    out_.append(
        csvRecord({"Data", "File", "Operazione", "Conto", "Nome conto", "Nota", "Importo", "Saldo"}, separator_));
}

const std::string& MonthCsvWriter::accountName(long long code, float amount) {
    // accountNameOf, looked up in the names made once.
    if (amount == 0 || code < 1 || code > chart_.accounts()) return NoName;
    // The sign picks the list: code 3 with -5.00 reads expenseNames_[2]. An account beyond the end
    // of its list gets the empty name.
    const std::vector<std::string>& names = amount > 0 ? incomeNames_ : expenseNames_;
    return code <= static_cast<long long>(names.size()) ? names[static_cast<std::size_t>(code - 1)] : NoName;
}

void MonthCsvWriter::field(std::string_view text) {
    // As csvRecord writes a field: between double quotes, its quotes
    // doubled, when it holds the separator, a double quote, CR or LF.
    bool quoted = false;
    for (const char c : text)
        if (c == separator_ || c == '"' || c == '\r' || c == '\n') {
            quoted = true;
            break;
        }
    // Plain text is copied in one piece; otherwise, with ';' as separator, a;"b goes out as
    // "a;""b".
    if (!quoted) {
        out_.append(text);
        return;
    }
    out_.put('"');
    for (const char c : text) {
        if (c == '"') out_.put('"');
        out_.put(c);
    }
    out_.put('"');
}

void MonthCsvWriter::number(double value) {
    char text[DecimalCharsMost];
    field(std::string_view(text, decimalChars(text, value, 2, decimalMark_)));
}

void MonthCsvWriter::add(const ExportMonth& month, long long n, const OperationView& op) {
    // Rounded once, so the number printed and the name looked up belong to the same account.
    const long long code = roundWhole(op.accountCode);
    field(month.dateOf(op.date));
    out_.put(separator_);
    field(month.fileName);
    out_.put(separator_);
    field(WholeText(n).view());
    out_.put(separator_);
    field(WholeText(code).view());
    out_.put(separator_);
    field(accountName(code, op.amount));
    out_.put(separator_);
    // spreadsheetText(cp437ToUtf8(note)), made in storage kept from row to row.
    scratch_.clear();
    // Testing the raw note is enough: the characters looked for are ASCII, the same byte in CP437
    // and UTF-8.
    if (readAsFormula(op.note)) scratch_ += '\'';
    appendNoteAsUtf8(scratch_, op.note);
    field(scratch_);
    out_.put(separator_);
    // Amounts get no apostrophe, so -12.5 goes out as -12,50 and stays a number to a spreadsheet.
    number(op.amount);
    out_.put(separator_);
    number(op.balance);
    out_.append("\r\n");
}

}  // namespace gestiva::exporter
