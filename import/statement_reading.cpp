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
#include "import/outside_file.h"
#include "import/text_encoding.h"

namespace gestiva::importer {

namespace {

std::string fileBytes(const std::string& path) {
    try {
        return outsideFileBytes(path);
    } catch (const OutsideFileFailure& f) {
        throw StatementError{0, f.what};
    }
}

}  // namespace

StatementFormat formatNamed(const std::string& text) {
    if (text == "csv") return StatementFormat::Csv;
    if (text == "ofx") return StatementFormat::Ofx;
    if (text == "camt") return StatementFormat::Camt;
    refuse("formato sconosciuto: '" + text + "' (csv, ofx o camt)");
}

int* columnOfName(CsvColumns& c, const std::string& name) {
    return name == "data"          ? &c.booking
           : name == "valuta"      ? &c.value
           : name == "descrizione" ? &c.description
           : name == "importo"     ? &c.amount
           : name == "dare"        ? &c.debit
           : name == "avere"       ? &c.credit
                                   : nullptr;
}

CsvColumns columnsNamed(const std::string& text) {
    CsvColumns c;
    std::size_t at = 0;
    while (at <= text.size()) {
        // A comma inside double quotes belongs to a header's name.
        std::size_t end = at;
        for (bool quoted = false; end < text.size() && (quoted || text[end] != ','); ++end)
            if (text[end] == '"') quoted = !quoted;
        const std::string item = text.substr(at, end - at);
        const std::size_t equals = item.find('=');
        std::string given = equals == std::string::npos ? "" : item.substr(equals + 1);
        if (given.size() >= 2 && given.front() == '"' && given.back() == '"') given = given.substr(1, given.size() - 2);
        long number = 0;
        const bool byNumber = readWholeNumber(given, number);
        if (equals == std::string::npos || foldedName(given).empty() || (byNumber && (number < 1 || number > 1000)))
            refuse("--colonne: '" + item + "' non e' nome=numero o nome=intestazione (per esempio data=1)");
        const std::string name = item.substr(0, equals);
        int* column = columnOfName(c, name);
        if (!column)
            refuse("--colonne: nome sconosciuto '" + name + "' (data, valuta, descrizione, importo, dare, avere)");
        if (*column >= 0 || c.byHeader.count(name)) refuse("--colonne: '" + name + "' indicata due volte");
        if (byNumber)
            *column = static_cast<int>(number) - 1;
        else
            c.byHeader[name] = foldedName(given);
        at = end + 1;
    }
    const auto named = [&](const char* name) { return *columnOfName(c, name) >= 0 || c.byHeader.count(name) > 0; };
    if (!named("data") || !named("descrizione")) refuse("--colonne: servono almeno data e descrizione");
    const bool twoColumns = named("dare") || named("avere");
    if (named("importo") ? twoColumns : !(named("dare") && named("avere")))
        refuse("--colonne: serve importo, oppure dare e avere");
    return c;
}

std::string statementErrorText(const StatementError& e) {
    return (e.line > 0 ? "riga " + std::to_string(e.line) + ": " : "") + e.what;
}

std::vector<std::string> leftOutLines(const BankStatement& statement) {
    std::vector<std::string> lines;
    for (const LeftOutRow& row : statement.leftOut)
        lines.push_back("riga " + std::to_string(row.line) + " non e' un movimento: '" + row.text + "'");
    return lines;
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
