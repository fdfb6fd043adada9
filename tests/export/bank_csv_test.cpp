// SPDX-License-Identifier: GPL-3.0-or-later
// A bank file as CSV: the worked example of an account with an opening
// credit of 1000 on 1/1 and a debit of 400 valued 1/7, at 5 % with 30 % tax.

#include <gtest/gtest.h>

#include "common/bank_file.h"
#include "common/bank_interest.h"
#include "export_fixture.h"

namespace gestiva::exporter::test {
namespace {

// The closing rows and head totals hold stale figures: the export works the
// interest out again, as the bank program does on loading.
const std::string WorkedExample =
    "09:30:00,03-15-2026\r\n"
    " 10            0             0             0             0             0             3             5             "
    "30 \r\n"
    "1/1,Saldo iniziale,A,A\r\n"
    " 1000          1000          1             1             365 \r\n"
    " 365000 \r\n"
    "1/7,Prelievo,D,A\r\n"
    " 400           600           1             7             183 \r\n"
    " 73200 \r\n"
    "31/12,BILANCIO NUMERI,,A\r\n"
    " 0             600           0             0             0 \r\n"
    "31/12,Interessi,A,\r\n"
    " 1             0             0             0             0 \r\n"
    " 0 \r\n"
    "31/12,Ns.resid. CRED/DEB,A,\r\n"
    " 1             0             0             0             0 \r\n"
    " 0 \r\n";

TEST(BankCsv, MovementsClosingRowsAndInterestSummary) {
    Folder f;
    f.write("C0012026.ASC", WorkedExample);
    const ExportRun r = runWith({"banca", (f.path() / "C0012026.ASC").string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;

    using Row = std::vector<std::string>;
    const std::vector<Row> expected = {
        {"Data", "Valuta", "Descrizione", "Lato", "Capitale", "Saldo", "Lato saldo", "Giorni", "Numeri DARE",
         "Numeri AVERE"},
        {"1/1", "1/1", "Saldo iniziale", "A", "1000,00", "1000,00", "A", "365", "0,00", "365000,00"},
        {"1/7", "1/7", "Prelievo", "D", "400,00", "600,00", "A", "183", "73200,00", "0,00"},
        {"31/12", "", "BILANCIO NUMERI", "", "0,00", "600,00", "A", "0", "291800,00", "0,00"},
        {"31/12", "", "Interessi", "A", "28,37", "0,00", "", "0", "0,00", "0,00"},
        {"31/12", "", "Ns.resid. CRED/DEB", "A", "628,37", "0,00", "", "0", "0,00", "0,00"},
        {""},
        {"Tasso interessi %", "5"},
        {"Totale numeri DARE", "365000,00"},
        {"Totale numeri AVERE", "365000,00"},
        {"Saldo numeri", "291800,00"},
        {"Interessi lordi", "40,53"},
        {"Ritenuta fiscale %", "30"},
        {"Ritenuta fiscale", "12,16"},
        {"Interessi netti", "28,37"},
        {"Risultato", "628,37"},
    };
    EXPECT_EQ(readCsv(r.out, ';'), expected);
}

TEST(BankCsv, TaxAtTheRateTheAccountWasSavedWith) {
    // The account worked out at 26 % and saved after the bank program's
    // main screen has put 30 back in memory: the export states the tax as
    // the statement does (26 %, 10.54, net 29.99, result 629.99).
    BankAccount a;
    putIntoAccount(a, parseBankFile(WorkedExample));
    a.taxPercent = 26;
    calculateInterest(a);
    a.taxPercent = 30;
    Folder f;
    f.write("C0012026.ASC", bankFileText(a));
    const ExportRun r = runWith({"banca", (f.path() / "C0012026.ASC").string()});
    ASSERT_EQ(r.status, ExitDone) << r.err;
    const std::vector<std::vector<std::string>> rows = readCsv(r.out, ';');
    ASSERT_GE(rows.size(), 4u);
    const std::vector<std::vector<std::string>> summary(rows.end() - 4, rows.end());
    const std::vector<std::vector<std::string>> expected = {{"Ritenuta fiscale %", "26"},
                                                            {"Ritenuta fiscale", "10,54"},
                                                            {"Interessi netti", "29,99"},
                                                            {"Risultato", "629,99"}};
    EXPECT_EQ(summary, expected);
}

TEST(BankCsv, DamagedAndMissingFiles) {
    Folder f;
    // The cut falls right after the complete first movement, so no record is left half read.
    f.write("C0012026.ASC", WorkedExample.substr(0, WorkedExample.find("1/7")));  // ends before row 2
    ExportRun r = runWith({"banca", (f.path() / "C0012026.ASC").string()});
    EXPECT_EQ(r.status, ExitDone) << "a file that ends between rows loads as far as it goes: " << r.err;
    // Here the line with date and description of the second movement is present but its figures
    // are gone, so the end of the file comes in the middle of a record.
    f.write("C0022026.ASC", WorkedExample.substr(0, WorkedExample.find(" 400")));  // ends inside row 2
    r = runWith({"banca", (f.path() / "C0022026.ASC").string()});
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_NE(r.err.find("errore 62"), std::string::npos) << r.err;
    // This file was never written; a missing file must report another number than a truncated one.
    r = runWith({"banca", (f.path() / "C0032026.ASC").string()});
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_NE(r.err.find("errore 53"), std::string::npos) << r.err;
    // The path exists but is a directory, so a check for existence alone would not be enough to
    // refuse it.
    r = runWith({"banca", f.path().string()});
    EXPECT_EQ(r.status, ExitFailed) << "a folder is not a bank file";
}

}  // namespace
}  // namespace gestiva::exporter::test
