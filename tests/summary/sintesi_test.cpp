// SPDX-License-Identifier: GPL-3.0-or-later
// The year-end summary run as a whole: chart and month files in the current
// directory, the year typed, the printer bytes and the screen compared with
// texts written out by hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/numbers.h"
#include "platform/scripted.h"
#include "summary/summary.h"
#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva {
namespace {

namespace key = test_support::keys::summary;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// One month-file record: each field followed by CR, the last by CR LF.
std::string record(std::initializer_list<const char*> fields) {
    std::string out;
    for (const char* f : fields) out += std::string(f) + "\r";
    return out + "\n";
}

// Five operations a month at most (slots 0 to 5), three accounts a side.
// The second income name was lengthened by hand beyond the 20 characters
// the editor writes, so that its rows run past column 40.
const std::string Chart = " 5 " + blanks(11) + " 3 " + blanks(11) + " 0 " + blanks(11) +
                          " - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
                          "E\r\n"
                          "Stipendio. . . . . .\r\n"
                          "Interessi sul conto corrente\r\n"
                          "U\r\n"
                          "Affitto. . . . . . .\r\n"
                          "Spesa. . . . . . . .\r\n"
                          "Bollette . . . . . .\r\n";

std::string monthHead(const char* opening) {
    return record({" 2000 ", " 620.5 ", " 31.025 ", " 322.3 ", " 1379.5 ", " 0 ", " 0 ", " 0 ", " 2379.5 "}) +
           record({" 2000 ", " 0 ", " 100 ", " 0 "}) + record({" 0 ", " 500 ", " 0 ", " 80.6 "}) +
           record({" 0 ", " 120.5 ", " 0 ", " 19.4 "}) + record({opening});
}

// March: fewer records than slots; a note with a comma in it; an amount 0.
const std::string March = monthHead(" 1000 ") + record({" 1 ", " 1 ", "Stipendio marzo", " 2000 ", " 3000 "}) +
                          record({" 3 ", " 2 ", "Affitto", "-500 ", " 2500 "}) +
                          record({" 5 ", " 3 ", "Luce, gas", "-120.5 ", " 2379.5 "}) +
                          record({" 9 ", " 2 ", "nulla", " 0 ", " 2379.5 "});

// July: an empty note, an account code outside the chart, and a seventh
// record beyond the six slots, which is not read.
const std::string July =
    monthHead(" 2379.5 ") + record({" 2 ", " 1 ", "Stipendio luglio", " 2000 ", " 4379.5 "}) +
    record({" 4 ", " 2 ", "Interessi", " 10.25 ", " 4389.75 "}) + record({" 4 ", " 2 ", "", "-4 ", " 4385.75 "}) +
    record({" 6 ", " 7 ", "Conto vecchio", "-30 ", " 4355.75 "}) +
    record({" 8 ", " 1 ", "Rata", "-500 ", " 3855.75 "}) + record({" 10 ", " 1 ", "Rata", "-500 ", " 3355.75 "}) +
    record({" 12 ", " 1 ", "Oltre il limite", " 99999 ", " 103354.8 "});

using test_support::occurrences;

TEST(Sintesi, YearWithMarchAndJulyOnly) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", Chart);
    run.writeFile("CA992M03.CCA", March);
    run.writeFile("CA992M07.CCA", July);
    run.keys(key::year("992") + key::PrinterOn);

    const RunResult result = run.run(summary::run);
    EXPECT_EQ(result.end, RunEnd::Returned);

    // Income 2000 + 2000 + 10.25 = 4010.25; expense 500 + 120.5 + 4 + 30 +
    // 500 + 500 = 1654.5, of which 30 belongs to no account of the chart.
    const std::string expected = "Anno 992   Mesi:  3  /  7  / \r\n" + std::string(77, '-') +
                                 "\r\n"
                                 "\r\n"
                                 "Rapporto % U/E  41.26 %\r\n"
                                 "\r\n"
                                 "Totale ENTRATE      4,010.25" +
                                 blanks(11) +
                                 "Totale USCITE       1,654.50\r\n"
                                 "\r\n"
                                 "Media ENTRATE mensili        334.19" +
                                 blanks(4) +
                                 "Media USCITE mensili        137.88\r\n"
                                 "\r\n"
                                 "TOTALE ENTRATE per conto" +
                                 blanks(27) +
                                 "TOTALE USCITE per conto\r\n"
                                 "\r\n"
                                 " 1 Stipendio. . . . . .      4,000.00" +
                                 blanks(2) +
                                 " 1 Affitto. . . . . . .      1,000.00\r\n"
                                 " 2 Interessi sul conto corrente         10.25\r\n" +
                                 blanks(39) + " 2 Spesa. . . . . . . .        504.00\r\n" + blanks(39) +
                                 " 3 Bollette . . . . . .        120.50\r\n"
                                 "\r\n"
                                 "Totale % ENTRATE" +
                                 blanks(23) +
                                 "Totale % USCITE\r\n"
                                 "\r\n"
                                 " 1 Stipendio. . . . . .     99.74 %" +
                                 blanks(4) +
                                 " 1 Affitto. . . . . . .     60.44 %\r\n"
                                 " 2 Interessi sul conto corrente      0.26 %\r\n" +
                                 blanks(39) + " 2 Spesa. . . . . . . .     30.46 %\r\n" + blanks(39) +
                                 " 3 Bollette . . . . . .      7.28 %\r\n"
                                 "\r\n";
    EXPECT_EQ(run.printed(), expected);

    EXPECT_EQ(run.row(1), "Anno (3 cifre) > 992");
    EXPECT_EQ(run.row(2), "Accendi la stampante e premi un tasto");
    EXPECT_EQ(run.row(3), "Cerco il file CA992M01.CCA... non torvato.");
    EXPECT_EQ(run.row(5), "Cerco il file CA992M03.CCA... Trovato ed utilizzato.");
    EXPECT_EQ(run.row(9), "Cerco il file CA992M07.CCA... Trovato ed utilizzato.");
    EXPECT_EQ(run.row(14), "Cerco il file CA992M12.CCA... non torvato.");
    EXPECT_EQ(occurrences(run.screenText(), "non torvato."), 10);
}

TEST(Sintesi, EmptyMonthFileEndsWithTheFirstLineUnfinished) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", Chart);
    run.writeFile("CA992M02.CCA", "");
    run.writeFile("CA992M03.CCA", March);
    run.keys(key::year("992") + key::PrinterOn);

    EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
    EXPECT_EQ(run.printed(), "Anno 992   Mesi:  2  / ");
    EXPECT_EQ(run.row(4), "Cerco il file CA992M02.CCA... Trovato ed utilizzato.");
    EXPECT_EQ(run.row(5), "");
    EXPECT_EQ(run.row(6), "");
    EXPECT_EQ(run.row(7), "Il file e' sciupato");
    EXPECT_EQ(occurrences(run.screenText(), "Cerco il file"), 2);  // March is never searched
}

TEST(Sintesi, YearsTypedEitherWay) {
    // The whole year is taken as its three digits, which the heading shows.
    const struct {
        const char *typed, *file, *heading;
    } cases[] = {{"2026", "CA026M03.CCA", "Anno 026   Mesi:  3  / "},
                 {"1992", "CA992M03.CCA", "Anno 992   Mesi:  3  / "},
                 {"026", "CA026M03.CCA", "Anno 026   Mesi:  3  / "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedRun run;
        run.writeFile("GEN.ASC", Chart);
        run.writeFile(c.file, March);
        run.keys(key::year(c.typed) + key::PrinterOn);
        EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
        EXPECT_EQ(run.printed().substr(0, run.printed().find("\r\n")), c.heading);
    }
}

TEST(Sintesi, YearOfWrongLengthPrintsNothing) {
    // Four digits outside 1900 to 2899, and four letters, are wrong too.
    for (const char* year : {"92", "9921", "", "1899", "2900", "abcd"}) {
        SCOPED_TRACE(year);
        ScriptedRun run;
        run.writeFile("GEN.ASC", Chart);
        run.writeFile("CA992M03.CCA", March);
        run.keys(key::year(year));

        EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
        EXPECT_EQ(run.row(2), "Anno non corretto");
        EXPECT_EQ(run.printed(), "");
    }
}

// Three letters are a year like any other; no month file is found, every
// divisor is 0 and every ratio and share is printed as 0.
TEST(Sintesi, YearWithoutMonthFilesPrintsZeroShares) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", Chart);
    run.keys(key::year("abc") + key::PrinterOn);

    EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
    EXPECT_EQ(occurrences(run.screenText(), "non torvato."), 12);
    const std::string printed = run.printed();
    EXPECT_EQ(printed.substr(0, 19), "Anno abc   Mesi: \r\n");
    EXPECT_NE(printed.find("\r\nRapporto % U/E   0.00 %\r\n"), std::string::npos);
    EXPECT_NE(
        printed.find("\r\n 1 Stipendio. . . . . .      0.00 %" + blanks(4) + " 1 Affitto. . . . . . .      0.00 %\r\n"),
        std::string::npos);
}

// A month file that ends among its account rows, and a missing chart, end
// the program on their failure (the program runner reports it).
TEST(Sintesi, OtherFailuresEndTheProgram) {
    {
        ScriptedRun run;
        run.writeFile("GEN.ASC", Chart);
        run.writeFile("CA992M01.CCA", record({" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}) +
                                          record({" 0 ", " 0 ", " 0 ", " 0 "}));
        run.keys(key::year("992") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Unhandled);
        EXPECT_EQ(result.errorNumber, 62);
    }
    {
        ScriptedRun run;
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Unhandled);
        EXPECT_EQ(result.errorNumber, 53);
    }
}

// The month files are read ahead of their turn, but a failure still comes
// at its own month: after that month is announced, before any later one.
TEST(Sintesi, FailuresComeAtTheirOwnMonth) {
    {
        ScriptedRun run;
        run.writeFile("GEN.ASC", Chart);
        run.writeFile("CA992M01.CCA", March);
        run.writeFile("CA992M02.CCA", monthHead(" 1000 ") + record({" 1 ", " 1 ", "Stipendio", " 2000 ", " 3000 "}) +
                                          record({" 2 ", " 2 ", "Data sbagliata", "-5 ", " 1E39 "}));
        run.writeFile("CA992M03.CCA", July);
        run.keys(key::year("992") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Unhandled);
        EXPECT_EQ(result.errorNumber, 6);  // a number beyond single precision
        EXPECT_EQ(occurrences(run.screenText(), "Cerco il file"), 2);
        EXPECT_EQ(run.row(4), "Cerco il file CA992M02.CCA... Trovato ed utilizzato.");
    }
    {
        // A year text that makes no valid file name fails at the first search.
        ScriptedRun run;
        run.writeFile("GEN.ASC", Chart);
        run.keys(key::year("9/2") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Unhandled);
        EXPECT_EQ(result.errorNumber, 64);
        EXPECT_EQ(occurrences(run.screenText(), "Cerco il file"), 1);
        EXPECT_EQ(run.row(3), "Cerco il file CA9/2M01.CCA...");
    }
}

// A year large enough to be read ahead on several threads: the sums are
// those of adding every amount in the files' order, and a failure in one
// month comes at that month's turn, whatever the later months hold.
TEST(Sintesi, LargeYearReadAheadKeepsTheOrderOfSumsAndFailures) {
    constexpr int Slots = 20000;  // slots 0 .. 19999
    const std::string chart = " 19999 " + blanks(11) + " 3 " + blanks(11) + " 0 " + blanks(11) +
                              " - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
                              "E\r\nStipendio. . . . . .\r\nInteressi\r\nU\r\nAffitto. . . . . . .\r\nSpesa\r\n";
    std::string operations;
    for (int n = 0; n < Slots; ++n)
        operations += n % 3 == 0 ? record({" 1 ", " 2 ", "Spesa", "-.3 ", " 0 "})
                                 : record({" 1 ", " 1 ", "Entrata", " .1 ", " 0 "});
    const std::string month = monthHead(" 0 ") + operations;
    // The same sums worked out one amount after the other, in single precision.
    float income = 0, expense = 0;
    for (int m = 0; m < 12; ++m)
        for (int n = 0; n < Slots; ++n) {
            if (n % 3 == 0)
                expense = expense + 0.3f;
            else
                income = income + 0.1f;
        }
    {
        ScriptedRun run;
        run.writeFile("GEN.ASC", chart);
        for (int m = 1; m <= 12; ++m)
            run.writeFile("CA992M" + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".CCA", month);
        run.keys(key::year("992") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Returned) << result.errorNumber;
        EXPECT_NE(run.printed().find("Totale ENTRATE " + formatPicture("#########,.##", income)), std::string::npos)
            << run.printed().substr(0, 400);
        EXPECT_NE(run.printed().find("Totale USCITE  " + formatPicture("#########,.##", expense)), std::string::npos);
    }
    {
        // Months that turn out, after many parts, not to be read ahead (a
        // code with no 16-bit form: a fraction, one past 65535), or whose
        // parts cannot be told apart by their line ends (every field ending
        // with CR LF), are read at their turn onto the sums as they were
        // before; a byte 26 inside a month ends its data, whatever follows.
        std::string months[12];
        float in = 0, out = 0;
        for (int m = 0; m < 12; ++m) {
            months[m] = month;
            if (m == 1)
                for (std::size_t at = 0; (at = months[m].find('\r', at)) != std::string::npos; at += 2)
                    if (months[m][at + 1] != '\n') months[m].insert(at + 1, "\n");
            if (m == 4) {
                std::size_t at = monthHead(" 0 ").size();
                for (int n = 0; n < 10000; ++n) at = months[m].find("\r\n", at) + 2;
                months[m].insert(at, "\x1a");
            }
            for (int n = 0; n < (m == 4 ? 10000 : Slots); ++n) {
                if (n % 3 == 0)
                    out = out + 0.3f;
                else
                    in = in + 0.1f;
            }
            if (m == 3) months[m] += record({" 1 ", " 2.5 ", "Meta'", "-.3 ", " 0 "}), out = out + 0.3f;
            if (m == 7) months[m] += record({" 1 ", " 70000 ", "Fuori", " .1 ", " 0 "}), in = in + 0.1f;
        }
        ScriptedRun run;
        run.writeFile("GEN.ASC", " 20000 " + chart.substr(7));
        for (int m = 1; m <= 12; ++m)
            run.writeFile("CA992M" + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".CCA", months[m - 1]);
        run.keys(key::year("992") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Returned) << result.errorNumber;
        EXPECT_NE(run.printed().find("Totale ENTRATE " + formatPicture("#########,.##", in)), std::string::npos)
            << run.printed().substr(0, 400);
        EXPECT_NE(run.printed().find("Totale USCITE  " + formatPicture("#########,.##", out)), std::string::npos);
    }
    {
        ScriptedRun run;
        run.writeFile("GEN.ASC", chart);
        for (int m = 1; m <= 12; ++m) {
            std::string bytes = month;
            if (m == 6) bytes.resize(bytes.size() / 2);  // ends inside a record
            if (m == 9) bytes += record({" 1 ", " 1 ", "Troppo", " 1E39 ", " 0 "});
            run.writeFile("CA992M" + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".CCA", bytes);
        }
        run.keys(key::year("992") + key::PrinterOn);
        const RunResult result = run.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Unhandled);
        EXPECT_EQ(result.errorNumber, 62);
        EXPECT_EQ(occurrences(run.screenText(), "Cerco il file"), 6);
        EXPECT_EQ(run.printed(), "Anno 992   Mesi:  1  /  2  /  3  /  4  /  5  /  6  / ");
    }
}

TEST(Sintesi, ChartWithoutDataIsReportedDamaged) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", "");
    EXPECT_EQ(run.run(summary::run).end, RunEnd::Returned);
    EXPECT_EQ(run.row(4), "         Il file e' danneggiato");
}

}  // namespace
}  // namespace gestiva

namespace gestiva {
namespace {

// A printer that fails at its first line ("Anno 992   Mesi: ..." is sent
// when the scan has ended): the error screen with the failure in words;
// F1 sends the line again and the report prints whole, once; F3 ends the
// program with status 1 and nothing more on paper.
TEST(Sintesi, PrinterFailureOffersTheErrorScreenWithRetry) {
    const std::string keys = key::year("992") + key::PrinterOn;
    ScriptedRun whole;
    whole.writeFile("GEN.ASC", Chart);
    whole.writeFile("CA992M03.CCA", March);
    whole.keys(keys);
    whole.run(summary::run);
    const std::string paper = whole.printed();
    ASSERT_FALSE(paper.empty());

    for (const int number : {24, 27}) {
        SCOPED_TRACE(number);
        ScriptedRun shown;
        shown.writeFile("GEN.ASC", Chart);
        shown.writeFile("CA992M03.CCA", March);
        shown.machine().printer().failSend(1, number);
        shown.keys(keys);
        EXPECT_EQ(shown.run(summary::run).end, RunEnd::InputExhausted);
        const std::string screen = shown.screenText();
        const std::string words = number == 24 ? "la stampante non risponde" : "la stampante e' senza carta";
        EXPECT_NE(screen.find("\nErrore n. " + std::to_string(number) + "  alla linea 10\n" + words +
                              "\nImmetti [F1] Riprovare   [F3] Exit\n>"),
                  std::string::npos)
            << screen;

        ScriptedRun retried;
        retried.writeFile("GEN.ASC", Chart);
        retried.writeFile("CA992M03.CCA", March);
        retried.machine().printer().failSend(1, number);
        retried.keys(keys + "{F1}");
        const RunResult result = retried.run(summary::run);
        EXPECT_EQ(result.end, RunEnd::Returned);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(retried.printed(), paper);

        ScriptedRun ended;
        ended.writeFile("GEN.ASC", Chart);
        ended.writeFile("CA992M03.CCA", March);
        ended.machine().printer().failSend(1, number);
        ended.keys(keys + "{F3}");
        const RunResult end = ended.run(summary::run);
        EXPECT_EQ(end.end, RunEnd::Returned);
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(ended.printed().find("Rapporto"), std::string::npos) << ended.printed();
    }
}

}  // namespace
}  // namespace gestiva
