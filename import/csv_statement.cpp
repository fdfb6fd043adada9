// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/csv_statement.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>
#include <string_view>

#include "import/statement_values.h"
#include "import/text_encoding.h"

namespace gestiva::importer {

namespace {

// libcsv's state while it is inside a field (its csv_parser.pstate).
constexpr int FieldBegun = 2;

// What the parser's callbacks build.
struct Splitting {
    std::vector<CsvRecord> records;
    CsvRecord current;
    int line = 0;  // the line being handed to the parser
};

extern "C" void onField(void* data, std::size_t length, void* into) {
    auto& s = *static_cast<Splitting*>(into);
    if (s.current.fields.empty()) s.current.line = s.line;
    s.current.fields.emplace_back(static_cast<const char*>(data), data ? length : 0);
}

extern "C" void onRecordEnd(int, void* into) {
    auto& s = *static_cast<Splitting*>(into);
    s.records.push_back(std::move(s.current));
    s.current = {};
}

// Only blanks are trimmed around an unquoted field: a tab may be the
// separator.
extern "C" int isBlankByte(unsigned char c) { return c == ' '; }

// The columns the header names, in the order of preference of each: the
// first name of a list that the header holds gives the column.
constexpr std::array BookingNames = {"data", "data contabile", "data operazione", "data registrazione", "booking date",
                                     "date"};
constexpr std::array ValueNames = {"data valuta", "valuta", "value date"};
constexpr std::array DescriptionNames = {"descrizione", "causale", "descrizione operazione", "dettagli", "description"};
constexpr std::array AmountNames = {"importo", "amount"};
constexpr std::array DebitNames = {"dare", "addebiti", "uscite", "debit"};
constexpr std::array CreditNames = {"avere", "accrediti", "entrate", "credit"};

template <std::size_t N>
int columnNamed(const std::vector<std::string>& folded, const std::array<const char*, N>& names) {
    for (const char* name : names) {
        const auto at = std::find(folded.begin(), folded.end(), name);
        if (at != folded.end()) return static_cast<int>(at - folded.begin());
    }
    return -1;
}

// A header cell as compared with the names: folded, and without the
// currency banks add to an amount's name ("Importo (EUR)", "Dare €").
std::string headerName(const std::string& cell) {
    std::string name = foldedName(cell);
    const std::size_t open = name.rfind(" (");
    if (open != std::string::npos && name.ends_with(')')) name.resize(open);
    for (std::string_view currency : {" eur", " \xE2\x82\xAC"})
        if (name.ends_with(currency)) name.resize(name.size() - currency.size());
    return name;
}

// The columns a header record names; booking stays -1 for a record that
// is no header.
CsvColumns headerColumns(const CsvRecord& record) {
    std::vector<std::string> folded;
    for (const std::string& f : record.fields) folded.push_back(headerName(f));
    CsvColumns c;
    c.booking = columnNamed(folded, BookingNames);
    c.value = columnNamed(folded, ValueNames);
    c.description = columnNamed(folded, DescriptionNames);
    c.amount = columnNamed(folded, AmountNames);
    c.debit = columnNamed(folded, DebitNames);
    c.credit = columnNamed(folded, CreditNames);
    // A line that names a date and nothing else we know is a line of the
    // preamble ("Data;05/03/2026").
    const bool more = c.description >= 0 || c.amount >= 0 || c.debit >= 0 || c.credit >= 0;
    if (!more) c.booking = -1;
    return c;
}

struct Header {
    char separator = ';';
    std::vector<CsvRecord> records;
    std::size_t index = 0;  // the header's record
    CsvColumns columns;
};

std::optional<Header> findHeader(const std::string& text) {
    for (char separator : {';', '\t', ','}) {
        std::vector<CsvRecord> records = csvRecords(text, separator);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const CsvColumns columns = headerColumns(records[i]);
            if (columns.booking >= 0) return Header{separator, std::move(records), i, columns};
        }
    }
    return std::nullopt;
}

void checkHeaderColumns(const CsvColumns& c, int line) {
    if (c.description < 0)
        throw StatementError{line, "manca la colonna della descrizione (Descrizione, Causale, Dettagli...)"};
    if (c.amount < 0 && (c.debit < 0 || c.credit < 0))
        throw StatementError{line, "manca la colonna dell'importo (Importo, oppure Dare e Avere)"};
}

int highestColumn(const CsvColumns& c) {
    return std::max({c.booking, c.value, c.description, c.amount, c.debit, c.credit});
}

// The separator for columns named on the command line: the first of tab,
// ';' and ',' that splits the first record into enough fields.
char separatorForColumns(const std::string& text, const CsvColumns& c) {
    for (char separator : {'\t', ';', ','}) {
        const std::vector<CsvRecord> records = csvRecords(text, separator);
        if (!records.empty() && static_cast<int>(records.front().fields.size()) > highestColumn(c)) return separator;
    }
    throw StatementError{1, "la riga ha meno colonne di quelle indicate da --colonne"};
}

const std::string& fieldAt(const CsvRecord& r, int column) {
    static const std::string none;
    return column >= 0 && column < static_cast<int>(r.fields.size()) ? r.fields[static_cast<std::size_t>(column)]
                                                                     : none;
}

bool isBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

StatementAmount amountIn(const CsvRecord& r, int column, const char* what) {
    const std::string& text = fieldAt(r, column);
    const std::optional<StatementAmount> amount = statementAmount(text);
    if (!amount) throw StatementError{r.line, std::string(what) + " non leggibile: '" + text + "'"};
    return *amount;
}

bool isZero(const StatementAmount& a) { return a.text.find_first_not_of("0.") == std::string::npos; }

StatementMovement movementOf(const CsvRecord& r, const CsvColumns& c) {
    StatementMovement m;
    m.line = r.line;
    const std::string& booking = fieldAt(r, c.booking);
    const std::optional<StatementDate> date = statementDate(booking);
    if (!date) throw StatementError{r.line, "data non leggibile: '" + booking + "'"};
    m.booking = *date;
    if (c.value >= 0 && !isBlankText(fieldAt(r, c.value))) {
        const std::string& value = fieldAt(r, c.value);
        m.value = statementDate(value);
        if (!m.value) throw StatementError{r.line, "data valuta non leggibile: '" + value + "'"};
    }
    m.description = fieldAt(r, c.description);
    if (c.amount >= 0) {
        const StatementAmount a = amountIn(r, c.amount, "importo");
        m.amountText = a.text;
        m.moneyIn = !a.negative;
        return m;
    }
    // Two columns: the value's column gives the side, whatever its sign.
    const bool debitGiven = !isBlankText(fieldAt(r, c.debit));
    const bool creditGiven = !isBlankText(fieldAt(r, c.credit));
    if (!debitGiven && !creditGiven) throw StatementError{r.line, "manca l'importo (Dare e Avere sono vuoti)"};
    std::optional<StatementAmount> debit, credit;
    if (debitGiven) debit = amountIn(r, c.debit, "importo in Dare");
    if (creditGiven) credit = amountIn(r, c.credit, "importo in Avere");
    if (debit && credit && !isZero(*debit) && !isZero(*credit))
        throw StatementError{r.line, "importo sia in Dare sia in Avere"};
    const bool in = credit && (!debit || isZero(*debit));
    m.amountText = in ? credit->text : debit->text;
    m.moneyIn = in;
    return m;
}

bool isBlankRecord(const CsvRecord& r) {
    return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return isBlankText(f); });
}

}  // namespace

std::vector<CsvRecord> csvRecords(const std::string& text, char separator) {
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) throw std::bad_alloc();
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, isBlankByte);
    Splitting s;
    std::size_t at = 0;
    int status = 0;
    // Handed over a line at a time, so that each record knows its line.
    while (at < text.size() && status == 0) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        ++s.line;
        if (csv_parse(&parser, text.data() + at, end - at, onField, onRecordEnd, &s) != end - at)
            status = csv_error(&parser);
        at = end;
    }
    // A quoted field still open at the end of the text: libcsv reports it
    // only in its strict mode, which would also refuse a stray quote
    // inside an unquoted field ("Bar "Sport""), as banks write them.
    const bool quoteOpen = parser.quoted && parser.pstate == FieldBegun;
    const int openLine = s.current.fields.empty() ? s.line : s.current.line;
    if (status == 0 && csv_fini(&parser, onField, onRecordEnd, &s) != 0) status = csv_error(&parser);
    csv_free(&parser);
    if (status == CSV_ENOMEM || status == CSV_ETOOBIG) throw std::bad_alloc();
    if (status != 0 || quoteOpen) throw StatementError{openLine, "virgolette aperte e mai chiuse"};
    for (CsvRecord& r : s.records)
        if (r.line == 0) r.line = s.line;
    return s.records;
}

BankStatement readCsvStatement(const std::string& text, const std::optional<CsvColumns>& named) {
    std::vector<CsvRecord> records;
    std::size_t first = 0;
    CsvColumns columns;
    if (named) {
        columns = *named;
        records = csvRecords(text, separatorForColumns(text, columns));
        // A first line whose date is not a date is the file's header.
        if (!records.empty() && !statementDate(fieldAt(records.front(), columns.booking))) first = 1;
    } else {
        std::optional<Header> header = findHeader(text);
        if (!header)
            throw StatementError{0,
                                 "nessuna riga d'intestazione con i nomi delle colonne (Data, Descrizione, "
                                 "Importo...); --colonne indica le colonne"};
        checkHeaderColumns(header->columns, header->records[header->index].line);
        columns = header->columns;
        first = header->index + 1;
        records = std::move(header->records);
    }
    BankStatement statement;
    for (std::size_t i = first; i < records.size(); ++i) {
        if (isBlankRecord(records[i])) continue;
        statement.movements.push_back(movementOf(records[i], columns));
    }
    return statement;
}

}  // namespace gestiva::importer
