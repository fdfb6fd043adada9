// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV forms banks write, each read into the same movements: the
// header found by its names (or the columns named), the separators, the
// quoting, the forms of amounts and dates, the character sets.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/csv_statement.h"
#include "import/statement_values.h"
#include "import/text_encoding.h"

namespace gestiva::importer {
namespace {

// Feeds bank CSV text, held as raw bytes in tables, through the reading path of an import and
// compares what comes out. The bytes go through statementTextAsUtf8 and then readCsvStatement,
// with the columns found from the header or given by columnsNamed, and each movement is checked
// against its table entry. A second test checks the rows and balances around the movements, and a
// third calls the amount and date parsers directly. Nothing is written to disk, and the tests
// share no changing state, so they can run in any order.
struct Expected {
    int line;
    StatementDate booking;
    // Empty when the value date cell is blank, and also when the file has no such column.
    std::optional<StatementDate> value;
    // UTF-8 whatever the file's character set: the Windows-1252 byte E0 is expected as C3 A0.
    std::string description;
    // The digits with a decimal point, without sign, currency or thousands separators. The
    // decimals stay as written: "+12,5" gives "12.5" and "+50" gives "50".
    std::string amount;
    // With one amount column the sign decides. With two, the column does: "-100,00" under Debit is
    // 100.00 going out, not a negative debit coming in.
    bool moneyIn;
};

// One file as a bank writes it, the columns the user names if any, and the movements expected from
// it in file order.
struct CsvCase {
    const char* name;
    // Not yet converted, so that a case covers the recognition of its character set and byte order
    // mark as well as the CSV itself.
    std::string bytes;
    // Without a value the header must be found by its names. Numbers count from 1: with dare=4 and
    // avere=5 the row "12/03/2026;x;Bonifico;;15,00;" has its amount in the fifth field, so it is
    // money in. Numbers and header names can be mixed, and names match in any case (IMPORTO finds
    // Importo).
    std::optional<std::string> columns;  // --colonne
    std::vector<Expected> movements;
};

// The table is built at the first call and lives until the program ends, so the reference returned
// and those taken from it in the loop stay valid. To cover a new form, add an entry here; the test
// needs no change.
const std::vector<CsvCase>& csvCases() {
    static const std::vector<CsvCase> cases = {
        {"two columns, preamble, Windows-1252",
         "Conto 123\r\nSaldo;1.000,00\r\n\r\nData;Valuta;Descrizione;Dare;Avere\r\n"
         "05/03/2026;04/03/2026;Universit\xE0;1.234,56;\r\n06/03/2026;;Stipendio;;2.000,00\r\n",
         std::nullopt,
         {{5, {5, 3, 2026}, StatementDate{4, 3, 2026}, "Universit\xC3\xA0", "1234.56", false},
          {6, {6, 3, 2026}, std::nullopt, "Stipendio", "2000.00", true}}},
        {"signed amount, names in any case, accents and blanks",
         "  DATA OPERAZIONE ;Data  valuta;CAUSALE;Importo \r\n1/2/2026;2/2/2026;Affitto;-650,00\r\n"
         "3/2/2026;3/2/2026;Rimborso;+12,5\r\n",
         std::nullopt,
         {{2, {1, 2, 2026}, StatementDate{2, 2, 2026}, "Affitto", "650.00", false},
          {3, {3, 2, 2026}, StatementDate{3, 2, 2026}, "Rimborso", "12.5", true}}},
        {"English header, commas, decimal point, ISO dates, UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "Booking date,Value date,Description,Amount\n2026-01-31,2026-02-01,Caff\xC3\xA8,-3.50\n"
         "2026-02-01,,\"Salary, January\",\"1,234.56\"\n",
         std::nullopt,
         {{2, {31, 1, 2026}, StatementDate{1, 2, 2026}, "Caff\xC3\xA8", "3.50", false},
          {3, {1, 2, 2026}, std::nullopt, "Salary, January", "1234.56", true}}},
        {"tab, debit and credit named in English with their currency, signs in both columns",
         "Date\tDescription\tDebit (EUR)\tCredit \xE2\x82\xAC\n10-01-2026\tATM\t-100,00\t\n11.01.2026\tGiro\t\t+50\n",
         std::nullopt,
         {{2, {10, 1, 2026}, std::nullopt, "ATM", "100.00", false},
          {3, {11, 1, 2026}, std::nullopt, "Giro", "50", true}}},
        {"quoted fields with the separator, quotes and a line end inside",
         "Data;Descrizione;Importo\r\n07/01/26;\"Bar \"\"Sport\"\"; centro\";\"-1,20\"\r\n"
         "08/01/26;\"Due\r\nrighe\";\"\xE2\x82\xAC 1.000\"\r\n09/01/26;Fine;EUR -7\r\n",
         std::nullopt,
         {{2, {7, 1, 2026}, std::nullopt, "Bar \"Sport\"; centro", "1.20", false},
          {3, {8, 1, 2026}, std::nullopt, "Due\r\nrighe", "1000", true},
          {5, {9, 1, 2026}, std::nullopt, "Fine", "7", false}}},
        {"--colonne without a header",
         "12/03/2026;x;Bonifico;;15,00;\r\n13/03/2026;x;Prelievo;20,00;;\r\n",
         "data=1,descrizione=3,dare=4,avere=5",
         {{1, {12, 3, 2026}, std::nullopt, "Bonifico", "15.00", true},
          {2, {13, 3, 2026}, std::nullopt, "Prelievo", "20.00", false}}},
        {"a quoted first field with doubled quotes and the separator, at its own separator only",
         "Descrizione;Data;Importo\r\n\"Bolletta \"\"H2O\"\"; n.1\";31/01/2026;-1.234,56\r\n",
         std::nullopt,
         {{2, {31, 1, 2026}, std::nullopt, "Bolletta \"H2O\"; n.1", "1234.56", false}}},
        {"the same with --colonne, whose first try is the tab",
         "\"Bolletta \"\"H2O\"\"; n.1\";31/01/2026;-1.234,56\r\n",
         "descrizione=1,data=2,importo=3",
         {{1, {31, 1, 2026}, std::nullopt, "Bolletta \"H2O\"; n.1", "1234.56", false}}},
        {"two description columns: the longer one",
         "Data;Descrizione;Descrizione_Completa;Importo\r\n02/03/2026;POS;PAGAMENTO POS ESSELUNGA;-5\r\n",
         std::nullopt,
         {{2, {2, 3, 2026}, std::nullopt, "PAGAMENTO POS ESSELUNGA", "5", false}}},
        {"--colonne by header names after a preamble of short rows",
         "Estratto conto\r\nConto;123\r\nData;Valuta;Descrizione;Descrizione completa;Importo\r\n"
         "02/03/2026;01/03/2026;POS;PAGAMENTO POS ESSELUNGA;-5\r\n",
         "data=Data,valuta=2,descrizione=\"Descrizione completa\",importo=IMPORTO",
         {{4, {2, 3, 2026}, StatementDate{1, 3, 2026}, "PAGAMENTO POS ESSELUNGA", "5", false}}},
        {"--colonne by number skips the short rows before the movements",
         "Estratto conto\r\nConto;123\r\n12/03/2026;x;Bonifico;;15,00;\r\n",
         "data=1,descrizione=3,dare=4,avere=5",
         {{3, {12, 3, 2026}, std::nullopt, "Bonifico", "15.00", true}}},
        {"--colonne by number over a preamble and the file's own header",
         "Estratto conto\r\nGiorno;Quando;Cosa;Quanto\r\n12/03/2026;11/03/2026;Bonifico;1234,5\r\n",
         "data=1,valuta=2,descrizione=3,importo=4",
         {{3, {12, 3, 2026}, StatementDate{11, 3, 2026}, "Bonifico", "1234.5", true}}},
        {"--colonne over a header of other names",
         "Giorno;Quando;Cosa;Quanto\r\n12/03/2026;11/03/2026;Bonifico;1234,5\r\n",
         "data=1,valuta=2,descrizione=3,importo=4",
         {{2, {12, 3, 2026}, StatementDate{11, 3, 2026}, "Bonifico", "1234.5", true}}},
    };
    return cases;
}

// Takes every case down the same path, so a case differs from another only in its data.
TEST(CsvForms, EachFormGivesItsMovements) {
    for (const CsvCase& c : csvCases()) {
        SCOPED_TRACE(c.name);
        // columnsNamed runs only for a case that names columns; an empty optional is what asks
        // readCsvStatement to look for a header.
        const std::optional<CsvColumns> columns =
            c.columns ? std::optional<CsvColumns>(columnsNamed(*c.columns)) : std::nullopt;
        const BankStatement read = readCsvStatement(statementTextAsUtf8(c.bytes), columns);
        // Stops the test on a different count, because the loop below indexes the movements read
        // by the number expected.
        ASSERT_EQ(read.movements.size(), c.movements.size());
        for (std::size_t i = 0; i < c.movements.size(); ++i) {
            const StatementMovement& m = read.movements[i];
            const Expected& e = c.movements[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m.line, e.line);
            // Compared as one tuple, so day and month exchanged would show: 1/2/2026 must be 1
            // February.
            EXPECT_EQ(std::tie(m.booking.day, m.booking.month, m.booking.year),
                      std::tie(e.booking.day, e.booking.month, e.booking.year));
            // Both or neither must have a value date; past this check, testing e.value alone is
            // enough to dereference both.
            ASSERT_EQ(m.value.has_value(), e.value.has_value());
            if (e.value) {
                EXPECT_EQ(std::tie(m.value->day, m.value->month), std::tie(e.value->day, e.value->month));
            }
            EXPECT_EQ(m.description, e.description);
            // Compared as text and not as a number, so "12.50" in place of "12.5" would fail.
            EXPECT_EQ(m.amountText, e.amount);
            EXPECT_EQ(m.moneyIn, e.moneyIn);
        }
    }
}

// The three forms Italian banks export, each with a preamble and a footer:
// the same movements, the rows after them left out and named, the
// balances they state.
TEST(CsvForms, FootersEndTheMovementsAndStateTheBalances) {
    struct FooterCase {
        const char* name;
        std::string bytes;
        // The rows after the last movement, each with its line and its first cell that isn't
        // empty: ";;Saldo contabile finale al 31/03/2026;2.298,50;" is named by its third cell.
        // Balance rows before the movements aren't listed here.
        std::vector<LeftOutRow> leftOut;
        // Not a subset of the rows left out: an opening balance in the preamble is here only, and
        // "Saldo disponibile" is left out without being taken as a balance. An undated "Saldo
        // iniziale" is expected with the first movement's date, 2 March.
        std::vector<StatedBalance> balances;
    };
    // The figures agree with each other: 1000.00 + 2000.00 - 1.50 - 700.00 = 2298.50, the closing
    // balance of all three. Change an amount and the balances must follow, here and in the checks
    // of the loop.
    const std::vector<FooterCase> cases = {
        {"signed amount, UTF-8, footer in the date column",
         "Estratto conto al 31/03/2026\nSaldo iniziale;1.000,00\n\nData;Valuta;Descrizione;Importo\n"
         "02/03/2026;02/03/2026;STIPENDIO;2.000,00\n05/03/2026;05/03/2026;Caff\xC3\xA8;-1,50\n"
         "31/03/2026;31/03/2026;AFFITTO;-700,00\n\nSaldo finale;;;2.298,50\nTotale movimenti;;;1.298,50\n"
         "Documento non valido ai fini fiscali\n",
         {{9, "Saldo finale"}, {10, "Totale movimenti"}, {11, "Documento non valido ai fini fiscali"}},
         {{2, StatementDate{2, 3, 2026}, true, "1000.00", false},
          {9, StatementDate{31, 3, 2026}, false, "2298.50", false}}},
        {"Entrate and Uscite, Windows-1252, dated balance after the header and in the footer",
         "Movimenti conto corrente\r\nData contabile;Data valuta;Causale;Entrate;Uscite\r\n"
         ";;Saldo contabile al 28/02/2026;1.000,00;\r\n"
         "02/03/2026;02/03/2026;STIPENDIO;2.000,00;\r\n05/03/2026;05/03/2026;Caff\xE8;;1,50\r\n"
         "31/03/2026;31/03/2026;AFFITTO;;700,00\r\n;;Saldo contabile finale al 31/03/2026;2.298,50;\r\n",
         {{7, "Saldo contabile finale al 31/03/2026"}},
         {{3, StatementDate{28, 2, 2026}, false, "1000.00", false},
          {7, StatementDate{31, 3, 2026}, false, "2298.50", false}}},
        {"Dare and Avere, balance with its amount in the cell, available balance not taken",
         "Data;Valuta;Descrizione;Dare;Avere\n02/03/2026;02/03/2026;STIPENDIO;;2.000,00\n"
         "05/03/2026;05/03/2026;Caff\xC3\xA8;1,50;\n31/03/2026;31/03/2026;AFFITTO;700,00;\n"
         "Saldo disponibile: 2.198,50\nSaldo finale al 31/03/2026: 2.298,50 EUR\n",
         {{5, "Saldo disponibile: 2.198,50"}, {6, "Saldo finale al 31/03/2026: 2.298,50 EUR"}},
         {{6, StatementDate{31, 3, 2026}, false, "2298.50", false}}},
    };
    for (const FooterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BankStatement read = readCsvStatement(statementTextAsUtf8(c.bytes), std::nullopt);
        // The checks below are written once for all the cases and index up to 2, so a different
        // count must stop here.
        ASSERT_EQ(read.movements.size(), 3u);
        EXPECT_EQ(read.movements[0].amountText, "2000.00");
        EXPECT_TRUE(read.movements[0].moneyIn);
        EXPECT_EQ(read.movements[1].description, "Caff\xC3\xA8");
        EXPECT_EQ(read.movements[2].amountText, "700.00");
        // The amounts carry no sign, so this flag alone tells that the rent went out, whether the
        // file says "-700,00" or puts 700,00 under Uscite or Dare.
        EXPECT_FALSE(read.movements[2].moneyIn);
        ASSERT_EQ(read.leftOut.size(), c.leftOut.size());
        for (std::size_t i = 0; i < c.leftOut.size(); ++i) {
            EXPECT_EQ(read.leftOut[i].line, c.leftOut[i].line);
            EXPECT_EQ(read.leftOut[i].text, c.leftOut[i].text);
        }
        ASSERT_EQ(read.balances.size(), c.balances.size());
        for (std::size_t i = 0; i < c.balances.size(); ++i) {
            const StatedBalance& b = read.balances[i];
            const StatedBalance& e = c.balances[i];
            SCOPED_TRACE(e.line);
            EXPECT_EQ(b.line, e.line);
            // The date is optional and is dereferenced next; each expected balance in the table
            // has one.
            ASSERT_TRUE(b.date);
            EXPECT_EQ(std::tie(b.date->day, b.date->month, b.date->year),
                      std::tie(e.date->day, e.date->month, e.date->year));
            // Set only for "Saldo iniziale". The "Saldo contabile al 28/02/2026" above the
            // movements isn't marked as opening, though it comes first.
            EXPECT_EQ(b.opening, e.opening);
            EXPECT_EQ(b.amountText, e.amountText);
            EXPECT_EQ(b.negative, e.negative);
        }
    }
    // A dated last row whose text only begins with "Saldo" is a movement;
    // one of the plain labels is the bank's balance.
    const BankStatement card = readCsvStatement(
        "Data;Descrizione;Importo\n02/03/2026;a;1\n31/03/2026;SALDO E/C CARTA DI CREDITO;-250,00\n"
        "31/03/2026;Saldo finale;-249,00\n",
        std::nullopt);
    // The third row has a valid date and amount too, and only its label, "Saldo finale", keeps it
    // from being a movement.
    ASSERT_EQ(card.movements.size(), 2u);
    EXPECT_EQ(card.movements[1].description, "SALDO E/C CARTA DI CREDITO");
    ASSERT_EQ(card.balances.size(), 1u);
    // The sign is kept apart from the digits, as in a movement: 1 - 250 = -249.
    EXPECT_TRUE(card.balances[0].negative);
    // A row that is no movement between two movements is still refused.
    EXPECT_THROW(
        readCsvStatement("Data;Descrizione;Importo\n02/03/2026;a;1\nTotale;;1\n03/03/2026;b;2\n", std::nullopt),
        StatementError);
}

TEST(CsvForms, AmountsAndDates) {
    struct AmountCase {
        const char* text;
        const char* amount;  // nullptr: not an amount
        bool negative;
    };
    // With both separators the last is the decimal one. A single separator before three digits
    // groups thousands ("1.234" is 1234), while before one or two digits it is decimal ("12.5").
    // The sign may lead, follow the currency or trail, but only once.
    const AmountCase amounts[] = {
        {"1.234,56", "1234.56", false},
        {"-1.234,56", "1234.56", true},
        {"1234,56", "1234.56", false},
        {"1234.56", "1234.56", false},
        {"1,234.56", "1234.56", false},
        {"1.234", "1234", false},
        {"12.5", "12.5", false},
        {"0,05", "0.05", false},
        {",5", "0.5", false},
        {"€ -3,00", "3.00", true},
        {"-3,00 EUR", "3.00", true},
        {"3,00-", "3.00", true},
        {"1.234.567,00", "1234567.00", false},
        {"", nullptr, false},
        {"abc", nullptr, false},
        {"12,", nullptr, false},
        {"1.23.4", nullptr, false},
        {"1,2,3", nullptr, false},
        {"--3", nullptr, false},
    };
    for (const AmountCase& c : amounts) {
        SCOPED_TRACE(c.text);
        const std::optional<StatementAmount> a = statementAmount(c.text);
        ASSERT_EQ(a.has_value(), c.amount != nullptr);
        // A refused text has nothing more to compare, and past this line c.amount isn't null.
        if (!a) continue;
        EXPECT_EQ(a->text, c.amount);
        EXPECT_EQ(a->negative, c.negative);
    }
    struct DateCase {
        const char* text;
        int day, month, year;  // day 0: not a date
    };
    // The day comes first, so 05/13/2026 fails on month 13. A year of two digits is in the 2000s,
    // one of three is refused, and both separators must be the same. 29 February passes in 2028, a
    // leap year, and not in 2026. A time after an ISO date is dropped.
    const DateCase dates[] = {
        {"05/03/2026", 5, 3, 2026},  {"5/3/26", 5, 3, 2026},
        {"05-03-2026", 5, 3, 2026},  {"05.03.2026", 5, 3, 2026},
        {"2026-03-05", 5, 3, 2026},  {"2026-03-05T10:00:00", 5, 3, 2026},
        {"29/02/2028", 29, 2, 2028}, {"29/02/2026", 0, 0, 0},
        {"31/04/2026", 0, 0, 0},     {"05/13/2026", 0, 0, 0},
        {"05/03-2026", 0, 0, 0},     {"5/3/2026x", 0, 0, 0},
        {"Saldo", 0, 0, 0},          {"", 0, 0, 0},
        {"5/3/202", 0, 0, 0},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.text);
        const std::optional<StatementDate> d = statementDate(c.text);
        // Day 0 can stand for "not a date" because no calendar date has it.
        ASSERT_EQ(d.has_value(), c.day != 0);
        if (d) {
            EXPECT_EQ(std::tie(d->day, d->month, d->year), std::tie(c.day, c.month, c.year));
        }
    }
}

}  // namespace
}  // namespace gestiva::importer
