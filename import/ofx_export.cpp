// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ofx_export.h"

#include <libofx/libofx.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "import/text_encoding.h"

namespace gestiva::importer {

namespace {

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The line of each <STMTTRN> of the file, in order: libofx hands the
// transactions over in the same order but without their place.
std::vector<int> transactionLines(const std::string& bytes) {
    const std::string text = lowered(bytes);
    std::vector<int> lines;
    int line = 1;
    std::size_t counted = 0;
    for (std::size_t at = text.find("<stmttrn>"); at != std::string::npos; at = text.find("<stmttrn>", at + 1)) {
        for (; counted < at; ++counted)
            if (text[counted] == '\n') ++line;
        lines.push_back(line);
    }
    return lines;
}

ExportDate dateOf(std::time_t t) {
    std::tm parts{};
    localtime_r(&t, &parts);
    return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900};
}

struct Reading {
    StatementExport statement;
    std::vector<int> lines;
};

extern "C" int onTransaction(const struct OfxTransactionData data, void* into) {
    auto& r = *static_cast<Reading*>(into);
    ExportMovement m;
    const std::size_t n = r.statement.movements.size();
    m.line = n < r.lines.size() ? r.lines[n] : 0;
    if (data.date_posted_valid) m.booking = dateOf(data.date_posted);
    if (data.date_funds_available_valid) m.value = dateOf(data.date_funds_available);
    if (data.name_valid && data.name[0] != '\0')
        m.description = data.name;
    else if (data.memo_valid)
        m.description = data.memo;
    if (data.amount_valid) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", std::fabs(data.amount));
        m.amountText = text;
        m.moneyIn = data.amount >= 0;
    }
    // A transaction without its date or amount is told by its missing
    // fields once the file has been read.
    if (!data.date_posted_valid) m.booking = {};
    if (!data.amount_valid) m.amountText.clear();
    r.statement.movements.push_back(std::move(m));
    return 0;
}

}  // namespace

bool looksLikeOfx(const std::string& bytes) {
    const std::string head = lowered(bytes.substr(0, 4096));
    return head.find("ofxheader") != std::string::npos || head.find("<ofx>") != std::string::npos;
}

StatementExport readOfxExport(const std::string& path, const std::string& bytes) {
    // libofx writes its parser's messages to standard error unless told
    // not to; its failure is told here, in Italian, instead.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    Reading r;
    r.lines = transactionLines(bytes);
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, onTransaction, &r);
    const int status = libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    if (status != 0) throw ExportError{0, "il file OFX e' danneggiato (libofx non lo legge per intero)"};
    for (ExportMovement& m : r.statement.movements) {
        if (m.booking.year == 0) throw ExportError{m.line, "movimento OFX senza data (DTPOSTED)"};
        if (m.amountText.empty()) throw ExportError{m.line, "movimento OFX senza importo (TRNAMT)"};
        if (!isUtf8(m.description)) m.description = exportTextAsUtf8(m.description);
    }
    return std::move(r.statement);
}

}  // namespace gestiva::importer
