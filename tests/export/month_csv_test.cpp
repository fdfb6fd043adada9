// SPDX-License-Identifier: GPL-3.0-or-later
// The month files of a range as CSV, read back with a CSV reader.

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace gestiva::exporter::test {
namespace {

// Three accounts a side; "Caff\x8a" is "Caffè" in code page 437.
const std::string Chart =
    chartBytes(5, 3, {"Stipendio", "Regali ricevuti"}, {"Affitto", "Caff\x8a e bar", "Spese; varie"});

// April is left out on purpose of the range tests: it lies between two months that exist, so the
// export has to step over it.
void writeMarchAndMay(const Folder& f) {
    f.write("GEN.ASC", Chart);
    // Account numbers repeat on both sides, and the sign of the amount picks the side: account 2
    // is an expense at -3.50 and an income at 50.25. The balances run on from the opening 1000.
    f.write("CA992M03.CCA", monthFileBytes(3, 1000,
                                           {{3, 1, "Stipendio marzo", 2000, 3000},
                                            {5, 2, "Caff\x8a", -3.5f, 2996.5f},
                                            {9, 3, "=SOMMA(A1)", -10, 2986.5f},
                                            {12, 2, "Dono \"zia\"", 50.25f, 3036.75f}}));
    // Opens with the closing balance of March: 3036.75 less 800 leaves 2236.75.
    f.write("CA992M05.CCA", monthFileBytes(3, 3036.75f, {{31, 1, "Affitto maggio", -800, 2236.75f}}));
}

TEST(MonthCsv, EveryFieldOfTwoMonthsInTheItalianConvention) {
    Folder f;
    writeMarchAndMay(f);
    const ExportRun r = runWith({"csv", "--da", "99203", "--a", "99205", "--cartella", f.path().string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;

    using Row = std::vector<std::string>;
    // Operation numbers start again at 0 in each file. The code page 437 byte of the accented
    // letter comes out as two UTF-8 bytes, and the note that begins with an equals sign gains an
    // apostrophe in front.
    const std::vector<Row> expected = {
        {"Data", "File", "Operazione", "Conto", "Nome conto", "Nota", "Importo", "Saldo"},
        {"1992-03-03", "CA992M03.CCA", "0", "1", "Stipendio", "Stipendio marzo", "2000,00", "3000,00"},
        {"1992-03-05", "CA992M03.CCA", "1", "2", "Caff\xc3\xa8 e bar", "Caff\xc3\xa8", "-3,50", "2996,50"},
        {"1992-03-09", "CA992M03.CCA", "2", "3", "Spese; varie", "'=SOMMA(A1)", "-10,00", "2986,50"},
        {"1992-03-12", "CA992M03.CCA", "3", "2", "Regali ricevuti", "Dono \"zia\"", "50,25", "3036,75"},
        {"1992-05-31", "CA992M05.CCA", "0", "1", "Affitto", "Affitto maggio", "-800,00", "2236,75"},
    };
    EXPECT_EQ(readCsv(r.out, ';'), expected);
    // The separator inside a field and a quote are quoted; the month
    // without a file is announced and skipped.
    EXPECT_NE(r.out.find(";\"Spese; varie\";"), std::string::npos);
    // Checked on the raw text, because readCsv has already undone the quoting in the rows above.
    EXPECT_NE(r.out.find(";\"Dono \"\"zia\"\"\";"), std::string::npos);
    EXPECT_NE(r.err.find("CA992M04.CCA non trovato"), std::string::npos) << r.err;
}

TEST(MonthCsv, CommaSeparatorAndDecimalPoint) {
    Folder f;
    writeMarchAndMay(f);
    const ExportRun r =
        runWith({"csv", "--anno", "992", "--cartella", f.path().string(), "--separatore", ",", "--decimali", "."});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    const auto rows = readCsv(r.out, ',');
    // The header and five operations, four from March and one from May.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2][6], "-3.50");
    EXPECT_EQ(rows[3][4], "Spese; varie");
    // The semicolon is no longer the separator, so the same name now stands without quotes.
    EXPECT_NE(r.out.find(",Spese; varie,"), std::string::npos);
    // Ten months of the year have no file.
    int skipped = 0;
    for (auto at = r.err.find("non trovato"); at != std::string::npos; at = r.err.find("non trovato", at + 1))
        ++skipped;
    // Twelve months less March and May.
    EXPECT_EQ(skipped, 10);
}

TEST(MonthCsv, DaysOutsideTheMonthAreHeldInsideIt) {
    Folder f;
    f.write("GEN.ASC", Chart);
    // Days 31 and 29 both exceed the 28 days of this February, so both are held at the 28th.
    f.write("CA026M02.CCA", monthFileBytes(3, 0, {{31, 1, "", 10, 10}, {29, 1, "", 10, 20}, {2.5f, 1, "", 10, 30}}));
    const ExportRun r = runWith({"csv", "--da", "02602", "--a", "02602", "--cartella", f.path().string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    const auto rows = readCsv(r.out, ';');
    ASSERT_EQ(rows.size(), 4u);
    // Year 026 is 2026, not a leap year; 2.5 rounds to the even 2.
    EXPECT_EQ(rows[1][0], "2026-02-28");
    EXPECT_EQ(rows[2][0], "2026-02-28");
    EXPECT_EQ(rows[3][0], "2026-02-02");
    // The first operation, moved from day 31, must also be mentioned in the messages.
    EXPECT_NE(r.err.find("operazione 0"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gestiva::exporter::test
