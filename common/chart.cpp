// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chart.h"

#include <utility>

#include "common/file_failure.h"
#include "common/item_reader.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

// Reads and writes the chart of accounts as lines of text. Reading goes from the file's bytes
// through ChartReader, whose calls share one position in the items and so must follow the order of
// the file; the account count found in the head then limits both name lists. Writing collects
// head, names and separator in a buffer, and close makes the disk file from it in one go. Names
// are fitted to 20 characters on the way out; unpaddedName takes that padding off again, which the
// reader itself does not do.
const std::string& nameAt(const std::vector<std::string>& names, long long k, long long accounts) {
    // The accessors return a reference, so the empty name must outlive the call.
    static const std::string none;
    // The bound is the account count, not the length of the list: with 5 accounts and 2 names, k =
    // 4 gives the empty text and k = 6 raises.
    if (k < 1 || k > accounts) raise(err::BadIndex, "account " + std::to_string(k));
    const auto index = static_cast<std::size_t>(k - 1);
    return index < names.size() ? names[index] : none;
}

// Blanks from the end of `line` up to the start of the next print zone.
void fillToNextZone(std::string& line) {
    // The column counts from 1, so one less is the new length: 3 characters grow to 14, while 14
    // stay 14 and get no blank.
    line.resize(static_cast<std::size_t>(nextPrintZoneColumn(line.size()) - 1), ' ');
}

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

int nextPrintZoneColumn(std::size_t length) {
    constexpr std::size_t Zone = 14;
    // Rounds the length up to whole zones: 0 gives column 1, 1 and 14 give 15, 15 gives 29.
    return static_cast<int>((length + Zone - 1) / Zone * Zone + 1);
}

long long ChartOfAccounts::operations() const { return roundWhole(maxOperations); }

long long ChartOfAccounts::accounts() const {
    const long long a = roundWhole(accountCount);
    return a < 0 ? 0 : a;
}

const std::string& ChartOfAccounts::incomeName(long long k) const { return nameAt(incomeNames, k, accounts()); }
const std::string& ChartOfAccounts::expenseName(long long k) const { return nameAt(expenseNames, k, accounts()); }

std::string fitName(std::string_view text) {
    std::string name(text.substr(0, AccountNameLength));
    while (name.size() < AccountNameLength) name.push_back(name.size() % 2 == 0 ? ' ' : '.');
    return name;
}

bool chartHoldsNoData(std::string_view bytes) { return bytes.empty() || bytes.front() == 26; }

bool chartHoldsNoData(Machine& m, std::string_view name) {
    return onFile(name, [&] { return chartHoldsNoData(m.disk().readFile(name)); });
}

ChartReader::ChartReader(std::string bytes) : items_(std::move(bytes)) {}

float ChartReader::readMaxOperations() { return items_.numberItem(); }

float ChartReader::readAccountCount() {
    // A temporary chart lends its rounding and its floor of 0, so 2.5 sets a bound of 2 although
    // 2.5 is returned. Until this has run the bound is 0 and every name would be dropped.
    ChartOfAccounts limits;
    limits.accountCount = items_.numberItem();
    accounts_ = limits.accounts();
    return limits.accountCount;
}

float ChartReader::readReserved() { return items_.numberItem(); }

void ChartReader::skipRestOfHead() {
    (void)items_.textItem();
    (void)items_.textItem();
}

std::optional<std::string> ChartReader::nextIncomeName() {
    while (!incomesDone_) {
        std::string item = items_.textItem();  // 62 when the data ends before "U"
        if (item == ChartSeparator) {
            incomesDone_ = true;
            break;
        }
        // With a bound of 2 and the items X, Y, Z, U, two calls give X and Y; the third drops Z,
        // takes U and gives nothing.
        if (incomeNames_ < accounts_) {
            ++incomeNames_;
            return item;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChartReader::nextExpenseName() {
    // Without this, income names not yet asked for would be taken as expense names.
    while (nextIncomeName()) {}
    // No separator closes this list, so running out of data ends it without an error.
    if (expenseNames_ >= accounts_ || items_.atEnd()) return std::nullopt;
    std::string name = items_.textItem();
    // Counted after the read, so a read that throws uses up no place.
    ++expenseNames_;
    return name;
}

ChartOfAccounts readChartText(std::string_view bytes) {
    ChartReader in{std::string(bytes)};
    ChartOfAccounts chart;
    chart.maxOperations = in.readMaxOperations();
    chart.accountCount = in.readAccountCount();
    in.skipRestOfHead();
    while (std::optional<std::string> name = in.nextIncomeName()) chart.incomeNames.push_back(std::move(*name));
    while (std::optional<std::string> name = in.nextExpenseName()) chart.expenseNames.push_back(std::move(*name));
    return chart;
}

ChartOfAccounts readChart(Machine& m, std::string_view name) {
    return onFile(name, [&] { return readChartText(m.disk().readFile(name)); });
}

std::string chartHeadText(ChartLayout layout, float maxOperations, float accountCount, float reserved) {
    std::string text;
    if (layout == ChartLayout::Generation) {
        std::string line;
        for (float v : {maxOperations, accountCount, 0.0f}) {
            // While no number is longer than 14 characters, they start at columns 1, 15 and 29 and
            // the filler at 43.
            line += plainNumber(v);
            fillToNextZone(line);
        }
        text = line + std::string(GenerationFiller) + std::string(LineEnd);
    } else {
        text = plainNumber(maxOperations) + std::string(LineEnd) + plainNumber(accountCount) + std::string(LineEnd);
        std::string line = plainNumber(reserved);
        fillToNextZone(line);
        text += line + std::string(CopyFiller) + std::string(LineEnd);
    }
    return text + "E" + std::string(LineEnd);
}

std::string chartNameLine(std::string_view text) {
    std::string name = fitName(text);
    // The item reader would split a name at a comma and drop blanks at its
    // ends; such a name goes between quotes, which it gives back whole.
    const bool needsQuotes =
        name.find(',') != std::string::npos || name.front() == ' ' || name.back() == ' ' || name.front() == '"';
    // Padding puts a full stop at position 20, so a blank there comes only from a text of 20
    // characters or more. An empty text fits to a leading blank and is therefore quoted.
    if (needsQuotes && name.find('"') == std::string::npos) name = "\"" + name + "\"";
    return name + std::string(LineEnd);
}

ChartWriter::ChartWriter(Machine& m, std::string_view fileName) : disk_(m.disk()), fileName_(fileName) {
    // A writer made and dropped: the name, the drive and the old file's
    // mode are tried, and nothing is left.
    onFile(fileName_, [&] { (void)disk_.createFile(fileName_); });
}

// Lines not yet written by close() are simply dropped, and the old chart stays.
ChartWriter::~ChartWriter() = default;

void ChartWriter::writeLine(const std::string& line) {
    if (closed_) raise(err::SystemFailure, "chart written after it was closed");
    bytes_ += line;
}

void ChartWriter::writeHead(ChartLayout layout, float maxOperations, float accountCount, float reserved) {
    writeLine(chartHeadText(layout, maxOperations, accountCount, reserved));
}

void ChartWriter::writeName(std::string_view text) { writeLine(chartNameLine(text)); }

void ChartWriter::writeSeparator() { writeLine(std::string(ChartSeparator) + std::string(LineEnd)); }

void ChartWriter::close() {
    if (closed_) return;
    onFile(fileName_, [&] {
        auto file = disk_.createFile(fileName_);
        file->write(bytes_);
        file->commit();
    });
    // Reached only once the commit has succeeded; after a throw the flag stays false and bytes_ is
    // still there for another try.
    closed_ = true;
}

std::string unpaddedName(std::string_view name) {
    std::size_t length = name.size();
    while (length > 0) {
        // Position `length` (from 1) holds a padding blank when odd, a
        // padding full stop when even.
        const char padding = length % 2 == 1 ? ' ' : '.';
        // For "Cassa" fitted to 20, positions 20 down to 6 match the pattern; the walk stops at 5,
        // where a blank is expected and "a" stands.
        if (name[length - 1] != padding) break;
        --length;
    }
    std::string_view text = name.substr(0, length);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

}  // namespace gestiva
