// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/statement_reading.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "import/camt_statement.h"
#include "import/command_line.h"
#include "import/csv_statement.h"
#include "import/ofx_statement.h"
#include "import/text_encoding.h"

namespace gestiva::importer {

namespace {

std::string fileBytes(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) throw StatementError{0, "file non trovato"};
    if (!ec && status.type() != std::filesystem::file_type::regular) throw StatementError{0, "non e' un file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StatementError{0, errno == EACCES ? "accesso negato" : "il file non si apre"};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw StatementError{0, "errore di lettura"};
    return std::move(bytes).str();
}

}  // namespace

StatementFormat formatNamed(const std::string& text) {
    if (text == "csv") return StatementFormat::Csv;
    if (text == "ofx") return StatementFormat::Ofx;
    if (text == "camt") return StatementFormat::Camt;
    refuse("formato sconosciuto: '" + text + "' (csv, ofx o camt)");
}

CsvColumns columnsNamed(const std::string& text) {
    CsvColumns c;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        const std::size_t equals = item.find('=');
        long number = 0;
        if (equals == std::string::npos || !readWholeNumber(item.substr(equals + 1), number) || number < 1 ||
            number > 1000)
            refuse("--colonne: '" + item + "' non e' nome=numero (per esempio data=1)");
        const std::string name = item.substr(0, equals);
        int* column = name == "data"          ? &c.booking
                      : name == "valuta"      ? &c.value
                      : name == "descrizione" ? &c.description
                      : name == "importo"     ? &c.amount
                      : name == "dare"        ? &c.debit
                      : name == "avere"       ? &c.credit
                                              : nullptr;
        if (!column)
            refuse("--colonne: nome sconosciuto '" + name + "' (data, valuta, descrizione, importo, dare, avere)");
        if (*column >= 0) refuse("--colonne: '" + name + "' indicata due volte");
        *column = static_cast<int>(number) - 1;
        at = end + 1;
    }
    if (c.booking < 0 || c.description < 0) refuse("--colonne: servono almeno data e descrizione");
    const bool twoColumns = c.debit >= 0 || c.credit >= 0;
    if (c.amount >= 0 ? twoColumns : !(c.debit >= 0 && c.credit >= 0))
        refuse("--colonne: serve importo, oppure dare e avere");
    return c;
}

std::string statementErrorText(const StatementError& e) {
    return (e.line > 0 ? "riga " + std::to_string(e.line) + ": " : "") + e.what;
}

BankStatement readStatement(const std::string& path, const StatementReading& reading) {
    const std::string bytes = fileBytes(path);
    StatementFormat format = reading.format;
    if (format == StatementFormat::Found)
        format = looksLikeOfx(bytes)    ? StatementFormat::Ofx
                 : looksLikeCamt(bytes) ? StatementFormat::Camt
                                        : StatementFormat::Csv;
    switch (format) {
        case StatementFormat::Ofx: return readOfxStatement(path, bytes);
        case StatementFormat::Camt: return readCamtStatement(bytes);
        default: return readCsvStatement(statementTextAsUtf8(bytes), reading.columns);
    }
}

}  // namespace gestiva::importer
