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
#include "import/progress.h"
#include "import/spreadsheet_rows.h"
#include "import/terminal_safe_text.h"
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

// The pointer goes into `c` itself, so that callers can both test and set the column; it must not
// outlive `c`.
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
    // With <= an empty text or a trailing comma still gives one empty item, which is refused
    // below. After any other last item `at` is size + 1 and the loop ends.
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
        // The earlier mention may have been by number or by header text, so both places are
        // checked.
        if (*column >= 0 || c.byHeader.count(name)) refuse("--colonne: '" + name + "' indicata due volte");
        // Numbers count from 1 in the option and from 0 in CsvColumns:
        // data=1,descrizione="Causale, note",importo=5 gives booking 0, amount 4 and a byHeader
        // entry for descrizione.
        if (byNumber)
            *column = static_cast<int>(number) - 1;
        else
            c.byHeader[name] = foldedName(given);
        at = end + 1;
    }
    const auto named = [&](const char* name) { return *columnOfName(c, name) >= 0 || c.byHeader.count(name) > 0; };
    if (!named("data") || !named("descrizione")) refuse("--colonne: servono almeno data e descrizione");
    const bool twoColumns = named("dare") || named("avere");
    // With importo, neither dare nor avere may be given; without it, both must be. So
    // data=1,descrizione=3,dare=4 is refused for want of avere.
    if (named("importo") ? twoColumns : !(named("dare") && named("avere")))
        refuse("--colonne: serve importo, oppure dare e avere");
    return c;
}

std::string statementErrorText(const StatementError& e) {
    return (e.line > 0 ? "riga " + std::to_string(e.line) + ": " : "") + oneLine(e.what);
}

std::vector<std::string> leftOutLines(const BankStatement& statement) {
    std::vector<std::string> lines;
    for (const LeftOutRow& row : statement.leftOut)
        lines.push_back("riga " + std::to_string(row.line) + " non e' un movimento: '" + oneLine(row.text) + "'");
    return lines;
}

namespace {

bool startsWith(const std::string& bytes, std::string_view mark) { return std::string_view(bytes).starts_with(mark); }

// What a file that holds no statement the readers know is, by its first
// bytes, and what to download instead; nothing for a file to read.
std::optional<std::string> notAStatement(const std::string& bytes) {
    const std::string instead = ": scarica i movimenti come CSV, Excel, OFX o CAMT";
    if (startsWith(bytes, "%PDF")) return "e' un PDF" + instead;
    // The marks with a NUL in them are built with their length, since a plain literal would end at
    // the NUL and "MM" alone would match ordinary text. RIFF holds other kinds of data too, so the
    // tag at byte 8 decides.
    if (startsWith(bytes, "\x89PNG") || startsWith(bytes, "\xFF\xD8\xFF") || startsWith(bytes, "GIF8") ||
        startsWith(bytes, std::string_view("II*\0", 4)) || startsWith(bytes, std::string_view("MM\0*", 4)) ||
        (startsWith(bytes, "RIFF") && bytes.size() >= 12 && bytes.compare(8, 4, "WEBP") == 0))
        return "e' un'immagine" + instead;
    const std::string extract = ": estrai il file dei movimenti (CSV, Excel, OFX o CAMT) e importa quello";
    // One mark is split into two literals because a hex escape takes in every hex digit that
    // follows, and would swallow the 7.
    if (startsWith(bytes, "\x1F\x8B") || startsWith(bytes, "BZh") ||
        startsWith(bytes,
                   "\xFD"
                   "7zXZ") ||
        startsWith(bytes, "7z\xBC\xAF") || startsWith(bytes, "Rar!"))
        return "e' un archivio compresso" + extract;
    if (startsWith(bytes, "PK\x03\x04") || startsWith(bytes, "PK\x05\x06")) return "e' un archivio ZIP" + extract;
    // Comes after the known marks so that they get their own message. UTF-16 text is full of NULs
    // and has to be converted before this test.
    if (bytes.find('\0') != std::string::npos) return "non e' un testo ne' un formato che importa conosca" + instead;
    return std::nullopt;
}

// An .xlsx: a ZIP archive with a workbook in it; an .xls: a compound
// document (OLE2), the container of Excel 97-2003.
bool looksLikeXlsx(const std::string& bytes) {
    // ZIP keeps entry names uncompressed, so the workbook's name can be found in the raw bytes
    // without opening the archive.
    return startsWith(bytes, "PK\x03\x04") && bytes.find("xl/workbook.xml") != std::string::npos;
}
bool looksLikeXls(const std::string& bytes) { return startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

}  // namespace

BankStatement readStatement(const std::string& path, const StatementReading& reading) {
    const ProgressPhase shown("lettura dell'estratto");
    std::string bytes = fileBytes(path);
    // A format named by the user skips this whole block: no spreadsheet test, no UTF-16 conversion
    // here and no refusal by first bytes.
    if (reading.format == StatementFormat::Found) {
        // The spreadsheet tests come before notAStatement, which would refuse an .xlsx as a ZIP
        // archive and an .xls for its NUL bytes.
        if (looksLikeXlsx(bytes)) return readRowsStatement(xlsxRows(bytes), reading.columns);
        if (looksLikeXls(bytes)) return readRowsStatement(xlsRows(path), reading.columns);
        if (std::optional<std::string> text = utf16AsUtf8(bytes)) bytes = std::move(*text);
        if (std::optional<std::string> what = notAStatement(bytes)) throw StatementError{0, *what};
    }
    StatementFormat format = reading.format;
    // CSV has no test of its own: it is what remains when neither OFX nor CAMT is recognised.
    if (format == StatementFormat::Found)
        format = looksLikeOfx(bytes)    ? StatementFormat::Ofx
                 : looksLikeCamt(bytes) ? StatementFormat::Camt
                                        : StatementFormat::Csv;
    switch (format) {
        case StatementFormat::Ofx: return readOfxStatement(path, bytes);
        case StatementFormat::Camt: return readCamtStatement(bytes);
        // The columns reach this reader and the spreadsheet rows above; they have no effect on OFX
        // and CAMT.
        default: return readCsvStatement(statementTextAsUtf8(bytes), reading.columns);
    }
}

}  // namespace gestiva::importer
