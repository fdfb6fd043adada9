// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/csv_statement.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>
#include <string_view>
#include <tuple>

#include "import/progress.h"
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
    std::string spaced = cell;
    for (char& c : spaced)
        if (c == '_') c = ' ';  // "Descrizione_Completa"
    std::string name = foldedName(spaced);
    const std::size_t open = name.rfind(" (");
    if (open != std::string::npos && name.ends_with(')')) name.resize(open);
    for (std::string_view currency : {" eur", " \xE2\x82\xAC"})
        if (name.ends_with(currency)) name.resize(name.size() - currency.size());
    return name;
}

// The longer of two description columns: "Descrizione completa",
// "Descrizione estesa", "Causale dettagliata", "Dettagli".
bool isLongDescriptionName(const std::string& folded) {
    if (folded == "dettagli") return true;
    if (!folded.starts_with("descrizione") && !folded.starts_with("causale") && !folded.starts_with("description"))
        return false;
    for (std::string_view word : {"complet", "estes", "dettagl", "extended", "full"})
        if (folded.find(word) != std::string::npos) return true;
    return false;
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
    const auto longer = std::find_if(folded.begin(), folded.end(), isLongDescriptionName);
    if (longer != folded.end()) c.description = static_cast<int>(longer - folded.begin());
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

// The records of the file and where its rows start (after the header, or
// after the rows --colonne skips), with the columns.
struct Table {
    std::vector<CsvRecord> records;
    std::size_t first = 0;
    CsvColumns columns;
    // Columns --colonne names by number: the first row from `first` may
    // be the file's own header, which no name told.
    bool headerUnknown = false;
};

// The records of the text split at `separator`, or nothing when quotes do
// not close that way; the first such failure is kept in `failure`.
std::optional<std::vector<CsvRecord>> recordsSplitAt(const std::string& text, char separator,
                                                     std::optional<StatementError>& failure) {
    try {
        return csvRecords(text, separator);
    } catch (const StatementError& e) {
        // A field quoted as RFC 4180 has it ("Bolletta ""H2O""; n.1") is
        // read right only at its own separator: another one leaves it open.
        if (!failure) failure = e;
        return std::nullopt;
    }
}

std::optional<Header> findHeader(const std::string& text) {
    std::optional<StatementError> failure;
    for (char separator : {';', '\t', ','}) {
        std::optional<std::vector<CsvRecord>> records = recordsSplitAt(text, separator, failure);
        if (!records) continue;
        for (std::size_t i = 0; i < records->size(); ++i) {
            const CsvColumns columns = headerColumns((*records)[i]);
            if (columns.booking >= 0) return Header{separator, std::move(*records), i, columns};
        }
    }
    if (failure) throw *failure;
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

// Sets the columns --colonne names by their header text from the first
// record that holds them all; that record, or nothing.
std::optional<std::size_t> namedHeader(const std::vector<CsvRecord>& records, CsvColumns& c) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<std::string> folded;
        for (const std::string& f : records[i].fields) folded.push_back(headerName(f));
        CsvColumns found = c;
        bool all = true;
        for (const auto& [name, header] : c.byHeader) {
            const auto at = std::find(folded.begin(), folded.end(), header);
            if (at == folded.end()) {
                all = false;
                break;
            }
            *columnOfName(found, name) = static_cast<int>(at - folded.begin());
        }
        if (all) {
            c = found;
            return i;
        }
    }
    return std::nullopt;
}

// The records of a file whose columns --colonne names: the first of tab,
// ';' and ',' that splits a record into enough fields (and finds the
// header's names) gives the separator; the rows before the first with
// enough fields, or before the header that holds the names, are skipped.
// The table of records whose columns --colonne names, or nothing when
// the names are not in a header or no record has enough fields.
std::optional<Table> namedColumnsTable(std::vector<CsvRecord>&& records, const CsvColumns& named) {
    Table table{std::move(records), 0, named, named.byHeader.empty()};
    std::size_t first = 0;
    if (!named.byHeader.empty()) {
        const std::optional<std::size_t> header = namedHeader(table.records, table.columns);
        if (!header) return std::nullopt;
        first = *header + 1;
    }
    const int highest = highestColumn(table.columns);
    while (first < table.records.size() && static_cast<int>(table.records[first].fields.size()) <= highest) ++first;
    if (first == table.records.size()) return std::nullopt;
    table.first = first;
    return table;
}

[[noreturn]] void noNamedColumns(const CsvColumns& named) {
    if (!named.byHeader.empty())
        throw StatementError{0, "nessuna riga d'intestazione con le colonne che --colonne indica per nome"};
    throw StatementError{1, "nessuna riga ha tante colonne quante ne indica --colonne"};
}

Table columnsTable(const std::string& text, const CsvColumns& named) {
    std::optional<StatementError> failure;
    for (char separator : {'\t', ';', ','}) {
        std::optional<std::vector<CsvRecord>> records = recordsSplitAt(text, separator, failure);
        if (!records) continue;
        if (std::optional<Table> table = namedColumnsTable(std::move(*records), named)) return std::move(*table);
    }
    if (failure) throw *failure;
    noNamedColumns(named);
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

std::string trimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

enum class BalanceLabel { None, Opening, Closing, Available };

// What a cell that names a balance names: "Saldo", "Saldo finale", "Saldo
// contabile al 31/03/2026", "Saldo iniziale: 1.000,00" ... The available
// balance ("Saldo disponibile") counts what is not yet booked: not the one
// the account is compared with.
// On a row with a date in its date column, which could be a movement
// ("SALDO E/C CARTA"), only the plain labels ("Saldo finale", "Saldo
// iniziale", "Saldo contabile", "Saldo al ...") name a balance.
BalanceLabel balanceLabel(const std::string& cell, bool dated) {
    std::string folded = foldedName(cell);
    for (char& c : folded)
        if (c == ':') c = ' ';
    if (folded != "saldo" && !folded.starts_with("saldo ")) return BalanceLabel::None;
    const std::size_t second = folded.find_first_not_of(' ', 5);
    const std::string next =
        second == std::string::npos ? "" : folded.substr(second, folded.find(' ', second) - second);
    static constexpr std::array Seconds = {"",      "finale",  "iniziale",    "contabile", "al",         "a",
                                           "ad",    "di",      "del",         "alla",      "precedente", "attuale",
                                           "conto", "liquido", "disponibile", "e/c"};
    static constexpr std::array DatedSeconds = {"", "finale", "iniziale", "contabile", "al", "precedente", "di"};
    if (std::find(Seconds.begin(), Seconds.end(), next) == Seconds.end()) return BalanceLabel::None;
    if (dated && std::find(DatedSeconds.begin(), DatedSeconds.end(), next) == DatedSeconds.end())
        return BalanceLabel::None;
    if (folded.find("disponibil") != std::string::npos) return BalanceLabel::Available;
    for (std::string_view word : {"iniziale", "apertura", "precedente"})
        if (folded.find(word) != std::string::npos) return BalanceLabel::Opening;
    return BalanceLabel::Closing;
}

// The balance a row states: its label cell, a date in that cell or in
// another, and the amount after the label in the same cell (with its
// decimals: "Saldo iniziale: 1.000,00") or in a cell of its own.
std::optional<StatedBalance> statedBalanceIn(const CsvRecord& r, bool dated = false) {
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        const BalanceLabel label = balanceLabel(r.fields[i], dated);
        if (label == BalanceLabel::None) continue;
        if (label == BalanceLabel::Available) return std::nullopt;
        StatedBalance b;
        b.line = r.line;
        b.opening = label == BalanceLabel::Opening;
        std::optional<StatementAmount> amount;
        std::string word;
        const std::string& cell = r.fields[i];
        for (std::size_t k = 0; k <= cell.size(); ++k) {
            if (k < cell.size() && cell[k] != ' ' && cell[k] != '\t' && cell[k] != ':') {
                word.push_back(cell[k]);
                continue;
            }
            if (const std::optional<StatementDate> d = statementDate(word))
                b.date = d;
            else if (word.find_first_of(",.") != std::string::npos)
                if (const std::optional<StatementAmount> a = statementAmount(word)) amount = a;
            word.clear();
        }
        for (std::size_t j = 0; j < r.fields.size(); ++j) {
            if (j == i || isBlankText(r.fields[j])) continue;
            if (const std::optional<StatementDate> d = statementDate(r.fields[j])) {
                if (!b.date) b.date = d;
            } else if (!amount) {
                amount = statementAmount(r.fields[j]);
            }
        }
        if (!amount) return std::nullopt;
        b.amountText = amount->text;
        b.negative = amount->negative;
        return b;
    }
    return std::nullopt;
}

// Digits and the separators of a date: "31/04/2026", a date that the
// calendar lacks, is a movement's wrong date, never a footer.
bool looksLikeDate(const std::string& text) {
    const std::string t = trimmedText(text);
    return !t.empty() && t.find_first_not_of("0123456789/-.") == std::string::npos &&
           t.find_first_of("/-.") != std::string::npos && t.find_first_of("0123456789") != std::string::npos;
}

// A row that holds a movement: a date in the date column, and no balance.
bool isMovementRow(const CsvRecord& r, const CsvColumns& c) {
    const std::string& date = fieldAt(r, c.booking);
    return (statementDate(date) || looksLikeDate(date)) && !statedBalanceIn(r, true);
}

// The movements of the rows from `t.first`, and the balances stated before
// and after them. Rows before the first movement are the header's
// preamble: blank, or a balance; with --colonne the first of them may also
// be the file's header. Rows after the last movement end the movements and
// are left out (a closing balance, totals, a disclaimer). A row between
// two movements must be one.
// The table is taken whole: each movement's record is let go once read,
// so that a large file's records and movements are not all held at once.
BankStatement statementOfTable(Table t) {
    std::vector<CsvRecord>& rows = t.records;
    const CsvColumns& c = t.columns;
    BankStatement statement;
    for (std::size_t i = 0; i < t.first && i < rows.size(); ++i)
        if (std::optional<StatedBalance> b = statedBalanceIn(rows[i])) statement.balances.push_back(std::move(*b));
    std::size_t begin = t.first;
    bool headerSkipped = !t.headerUnknown;
    for (; begin < rows.size() && !isMovementRow(rows[begin], c); ++begin) {
        if (isBlankRecord(rows[begin])) continue;
        if (std::optional<StatedBalance> b = statedBalanceIn(rows[begin])) {
            statement.balances.push_back(std::move(*b));
        } else if (!headerSkipped && begin == t.first) {
            headerSkipped = true;  // --colonne over a file with a header of its own
        } else {
            break;
        }
    }
    std::size_t end = rows.size();
    while (end > begin && !isMovementRow(rows[end - 1], c)) --end;
    statement.movements.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (isBlankRecord(rows[i])) continue;
        statement.movements.push_back(movementOf(rows[i], c));
        rows[i] = CsvRecord{};
        countMovement();
    }
    if (end == begin && begin < rows.size()) {
        // No movement: what is left is told by the first row's own failure.
        movementOf(rows[begin], c);
    }
    for (std::size_t i = end; i < rows.size(); ++i) {
        if (isBlankRecord(rows[i])) continue;
        if (std::optional<StatedBalance> b = statedBalanceIn(rows[i])) statement.balances.push_back(std::move(*b));
        const std::string& dateCell = fieldAt(rows[i], c.booking);
        std::string text = trimmedText(dateCell);
        for (std::size_t k = 0; text.empty() && k < rows[i].fields.size(); ++k) text = trimmedText(rows[i].fields[k]);
        statement.leftOut.push_back({rows[i].line, std::move(text)});
    }
    if (!statement.movements.empty()) {
        StatementDate firstDay = statement.movements.front().booking, lastDay = firstDay;
        for (const StatementMovement& m : statement.movements) {
            const auto day = [](const StatementDate& d) { return std::tie(d.year, d.month, d.day); };
            if (day(m.booking) < day(firstDay)) firstDay = m.booking;
            if (day(lastDay) < day(m.booking)) lastDay = m.booking;
        }
        for (StatedBalance& b : statement.balances)
            if (!b.date) b.date = b.opening ? firstDay : lastDay;
    }
    return statement;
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
        // A quoted field over many lines: bounded as a line is.
        if (parser.entry_pos > LongestCsvLine) {
            const int from = s.current.fields.empty() ? s.line : s.current.line;
            csv_free(&parser);
            throw StatementError{from, "campo tra virgolette oltre i " + std::to_string(LongestCsvLine / 1024) +
                                           " KiB (virgolette mai chiuse?)"};
        }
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
    return std::move(s.records);
}

// A statement's line is a movement of a few hundred bytes: a line longer
// than LongestCsvLine is refused at once, before any splitting, so that a
// file that is no statement costs neither minutes nor gigabytes.
void checkLineLengths(std::string_view text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end - at > LongestCsvLine)
            throw StatementError{line, "riga lunga " + std::to_string(end - at) + " byte, oltre i " +
                                           std::to_string(LongestCsvLine / 1024) + " KiB di una riga di un estratto"};
        at = end + 1;
    }
}

BankStatement readRowsStatement(std::vector<CsvRecord> rows, const std::optional<CsvColumns>& named) {
    if (named) {
        std::optional<Table> table = namedColumnsTable(std::move(rows), *named);
        if (!table) noNamedColumns(*named);
        return statementOfTable(*table);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CsvColumns columns = headerColumns(rows[i]);
        if (columns.booking < 0) continue;
        checkHeaderColumns(columns, rows[i].line);
        return statementOfTable(Table{std::move(rows), i + 1, columns, false});
    }
    throw StatementError{0,
                         "nessuna riga d'intestazione con i nomi delle colonne (Data, Descrizione, "
                         "Importo...) nel primo foglio; --colonne indica le colonne"};
}

BankStatement readCsvStatement(const std::string& text, const std::optional<CsvColumns>& named) {
    checkLineLengths(text);
    if (named) return statementOfTable(columnsTable(text, *named));
    std::optional<Header> header = findHeader(text);
    if (!header)
        throw StatementError{0,
                             "nessuna riga d'intestazione con i nomi delle colonne (Data, Descrizione, "
                             "Importo...); --colonne indica le colonne"};
    checkHeaderColumns(header->columns, header->records[header->index].line);
    return statementOfTable(Table{std::move(header->records), header->index + 1, header->columns, false});
}

}  // namespace gestiva::importer
