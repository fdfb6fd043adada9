// SPDX-License-Identifier: GPL-3.0-or-later
// The export streamed: numbers written as printf writes them, rows many
// buffers long the same on standard output as in a --file, a standard
// output that stops taking bytes, and a chart head that claims more
// accounts than any table holds.

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>

#include "export/output_buffer.h"
#include "export/text_forms.h"
#include "export_fixture.h"

namespace gestiva::exporter::test {
namespace {

std::string printfDecimal(double value, int decimals, char mark) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}

TEST(ExportNumbers, DecimalTextIsWhatPrintfWrites) {
    std::mt19937 random(20260315);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_int_distribution<int> cents(-2000000000, 2000000000);
    std::vector<double> values = {0.0,    -0.0,    0.005,   -0.005,   0.015,   0.125,      -0.125, 2.675,
                                  1e-300, -1e-300, FLT_MAX, -FLT_MAX, DBL_MAX, 16777216.5, 0.045,  1234567.125};
    for (int i = 0; i < 200000; ++i) {
        // Any float, as the amounts are, and halves of a cent, where the
        // rounding of ties shows.
        float f = 0;
        const std::uint32_t b = bits(random);
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
        values.push_back(static_cast<float>(cents(random)) / 200.0f);
        values.push_back(cents(random) / 1000.0);
    }
    for (const double v : values)
        for (const char mark : {'.', ','}) ASSERT_EQ(decimalText(v, 2, mark), printfDecimal(v, 2, mark)) << v;
    EXPECT_EQ(decimalText(std::nan(""), 2, ','), "NAN");
    EXPECT_EQ(decimalText(-HUGE_VAL, 2, ','), "-INF");
}

// The amounts' text as the general form writes it (std::to_chars, fixed,
// two decimals, then the sign of a zero dropped): the whole-cents writer
// must give the same bytes.
std::string generalDecimal(double value, char mark) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}

TEST(ExportNumbers, WholeCentsGiveTheBytesOfTheGeneralForm) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.004999,
                                  -0.004999,
                                  0.005,
                                  -0.005,
                                  0.015,
                                  -0.015,
                                  0.125,
                                  -0.375,
                                  2.675,
                                  1.005,
                                  99.995,
                                  -99.995,
                                  0.5,
                                  1e-300,
                                  -4.9e-324,
                                  16777216.5,
                                  16777217.0,
                                  FLT_MAX,
                                  -FLT_MAX,
                                  DBL_MAX,
                                  45035996273704.95,
                                  45035996273704.955,
                                  -45035996273704.96,
                                  45035996273705.0,
                                  4503599627370.495,
                                  9007199254740.993};
    // The halves of a cent and their neighbours, as doubles and as floats,
    // where the rounding of ties shows.
    for (long long half = -4000000; half <= 4000000; half += 7) {
        const double d = static_cast<double>(half) / 200.0;
        values.push_back(d);
        values.push_back(std::nextafter(d, 1e300));
        values.push_back(std::nextafter(d, -1e300));
        values.push_back(static_cast<float>(half) / 200.0f);
    }
    for (const double v : values)
        for (const char mark : {'.', ','}) ASSERT_EQ(decimalText(v, 2, mark), generalDecimal(v, mark)) << v;
    // A sweep over the floats, every sign and size, as the amounts are.
    char text[DecimalCharsMost];
    for (std::uint64_t b = 0; b <= 0xFFFFFFFFu; b += 613) {
        const std::uint32_t bits = static_cast<std::uint32_t>(b);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string_view made(text, decimalChars(text, f, 2, '.'));
        ASSERT_EQ(made, generalDecimal(f, '.')) << f << " bits " << bits;
    }
}

TEST(ExportStreaming, ManyBuffersOfRowsAreTheSameOnStandardOutputAsInAFile) {
    Folder f;
    f.write("GEN.ASC", chartBytes(9999, 2, {"Stipendio", "=Premio"}, {"Affitto", "Spesa, varia"}));
    std::vector<Operation> ops;
    for (int i = 0; i < 4000; ++i)
        ops.push_back({static_cast<float>(i % 31 + 1), static_cast<float>(i % 3),
                       i % 7 ? "Nota \"" + std::to_string(i) : "", static_cast<float>(i % 2 ? i : -i) / 8.0f,
                       static_cast<float>(i) * 1.25f});
    f.write("CA992M01.CCA", monthFileBytes(2, 100, ops));
    f.write("CA992M02.CCA", monthFileBytes(2, 50, ops));
    for (const char* command : {"csv", "journal"}) {
        SCOPED_TRACE(command);
        const ExportRun streamed = runWith({command, "--anno", "992", "--cartella", f.path().string()});
        const std::string file = (f.path() / "out.txt").string();
        const ExportRun kept = runWith({command, "--anno", "992", "--cartella", f.path().string(), "--file", file});
        ASSERT_EQ(streamed.status, ExitDone) << streamed.err;
        ASSERT_EQ(kept.status, ExitDone) << kept.err;
        EXPECT_GT(streamed.out.size(), 4 * OutputBuffer::Bytes);
        EXPECT_EQ(streamed.out, f.read("out.txt"));
        EXPECT_EQ(streamed.err, kept.err);
    }
}

TEST(ExportStreaming, StandardOutputThatTakesNoMoreIsAFailure) {
    Folder f;
    f.write("GEN.ASC", chartBytes(5, 2, {"Stipendio"}, {"Affitto"}));
    f.write("CA992M01.CCA", monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}}));
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(runExport(parseOptions({"csv", "--anno", "992", "--cartella", f.path().string()}), out, err), ExitFailed);
    EXPECT_NE(err.str().find("non riuscita"), std::string::npos) << err.str();
}

// A chart whose head claims a huge number of accounts: the journal, which
// names every account, fails at once with failure 7 and writes nothing.
TEST(ExportFailures, ChartHeadWithAHugeAccountCountStopsTheJournalAtOnce) {
    for (const float count : {2147483648.0f, 1e12f, 3e38f}) {
        SCOPED_TRACE(count);
        Folder f;
        f.write("GEN.ASC", chartBytes(5, 2, {"Stipendio"}, {"Affitto"}));
        std::string chart = chartHeadText(ChartLayout::Generation, 5, count) + chartNameLine("Stipendio") + "U\r\n";
        f.write("GEN.ASC", chart);
        f.write("CA992M01.CCA", monthFileBytes(2, 100, {{1, 1, "Stipendio", 10, 110}}));
        const ExportRun r = runWith({"journal", "--anno", "992", "--cartella", f.path().string()});
        EXPECT_EQ(r.status, ExitFailed);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("GEN.ASC: errore 7"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace gestiva::exporter::test
