// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of accounts: the most operations a month may hold, how many
// accounts each of the two lists may have, and the names of the income
// and expense accounts. It lives in "GEN.ASC" (the copy the editor makes
// is "GEN-COP.ASC").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/item_reader.h"
#include "platform/machine.h"

namespace gestiva {

inline constexpr std::string_view ChartFileName = "GEN.ASC";
inline constexpr std::string_view ChartCopyFileName = "GEN-COP.ASC";

// Length of every account name the editor writes.
inline constexpr std::size_t AccountNameLength = 20;

struct ChartOfAccounts {
    float maxOperations = 0;  // stored exactly as typed in the editor
    float accountCount = 0;   // the bound of both name lists
    // Income account k is incomeNames[k - 1]; each list holds at most
    // accounts() names, and may hold fewer. Prefer the 1-based accessors.
    std::vector<std::string> incomeNames;
    std::vector<std::string> expenseNames;

    // N: maxOperations rounded to a whole number (halves to even).
    long long operations() const;
    // A: accountCount rounded to a whole number (halves to even); 0 when
    // that is negative.
    long long accounts() const;

    // Name of income (expense) account k, 1-based. An account position
    // within 1 .. accounts() without a name gives the empty text (no such
    // account). Throws RunError err::BadIndex (9) for k outside 1 .. accounts().
    const std::string& incomeName(long long k) const;
    const std::string& expenseName(long long k) const;

    friend bool operator==(const ChartOfAccounts&, const ChartOfAccounts&) = default;
};

// Fits a text to 20 characters: a longer text is cut to its first 20; a
// shorter one is lengthened one character at a time, a blank when its
// length is even and a full stop when it is odd ("U" -> "U." and nine
// pairs " ."; "" -> ten pairs " .").
std::string fitName(std::string_view text);

// A chart name without the padding fitName adds to reach 20 characters (a
// blank at each odd position and a full stop at each even one, counted
// from 1) and without its outer blanks: the name as the user gave it.
std::string unpaddedName(std::string_view name);

// The line that ends the income names and starts the expense names.
constexpr std::string_view ChartSeparator = "U";

// Print zones are 14 columns wide and start at columns 1, 15, 29, ...: the
// column (from 1) of the first zone start at or after a text of `length`
// characters.
int nextPrintZoneColumn(std::size_t length);

// True when the file's bytes hold no data at all (empty, or a byte 26
// first).
bool chartHoldsNoData(std::string_view bytes);
// The same for the file `name` read through the machine's disk. Throws
// RunError 53 when the file is missing (and the disk's other failures).
bool chartHoldsNoData(Machine& m, std::string_view name);

// Reads a chart file item by item, so that a reader that shows the chart
// can show each part as soon as it has been read, and stop at the item
// that runs out of data with everything before it already shown. Both
// layouts read alike: the two limits, the rest of the head and the "E"
// line, the income names up to the item "U", the expense names.
// Every read that finds no data left throws RunError err::PastEnd (62) and
// leaves the reader where it was, so the same read can be made again.
class ChartReader {
public:
    explicit ChartReader(std::string bytes);

    // The two limits (number items), in this order. The account count also
    // sets A, the bound of both name lists (ChartOfAccounts::accounts()).
    float readMaxOperations();
    float readAccountCount();
    // The reserved number of the head (a number item), for the readers
    // that take it apart from the rest of the head.
    float readReserved();
    // The rest of the head: two text items, dropped (the reserved number
    // with the filler, or the filler alone after readReserved, and "E").
    void skipRestOfHead();

    // The next income name, or nothing once the item "U" has been read
    // (exactly one capital U, always consumed). Items beyond the A-th
    // income name are read and dropped on the way to "U". Throws 62 when
    // the data ends before "U".
    std::optional<std::string> nextIncomeName();
    // The next expense name, or nothing when A expense names have been
    // given or the data has ended. Income names not asked for yet are read
    // and dropped first, up to "U".
    std::optional<std::string> nextExpenseName();

private:
    ItemReader items_;
    long long accounts_ = 0;
    long long incomeNames_ = 0;   // income names given so far
    long long expenseNames_ = 0;  // expense names given so far
    bool incomesDone_ = false;    // "U" has been read
};

// Reads a chart from the bytes of its file, in either layout:
// maxOperations and accountCount (number items); two text items dropped
// (the reserved number with the filler, and "E"); the income names up to
// the item "U" (exactly one capital U), which is always consumed, names
// beyond A being dropped; then the expense names while fewer than A are
// held and the data has not ended. Throws RunError err::PastEnd (62) when
// the data ends inside the head or before "U".
ChartOfAccounts readChartText(std::string_view bytes);

// Reads the chart file `name` through the machine's disk. Throws RunError
// 53 when the file is missing, 62 as readChartText.
ChartOfAccounts readChart(Machine& m, std::string_view name);

enum class ChartLayout {
    Generation,  // "GEN.ASC" as generated: one head line in print zones
    Copy,        // "GEN-COP.ASC": the three head numbers on lines of their own
};

// Writes a chart file. The lines are kept in memory while the dialogue
// runs; close() writes them beside the old file and puts the new file in
// its place, so an interrupted writer leaves the old chart whole and no
// temporary file lies in the folder while the user types.
// Order of calls: writeHead, writeName for each income name,
// writeSeparator, writeName for each expense name, close.
// Every line ends with CR LF; numbers are in the plain number form.
// A close that fails (disk full, ...) throws the disk's RunError and keeps
// the lines: close() may be called again and writes the whole file.
class ChartWriter {
public:
    // Tries the name at once: throws the disk's RunErrors (bad name,
    // write protection, a read-only chart, ...) before anything is typed.
    ChartWriter(Machine& m, std::string_view fileName);
    ~ChartWriter();
    ChartWriter(const ChartWriter&) = delete;
    ChartWriter& operator=(const ChartWriter&) = delete;

    // Generation layout: maxOperations, accountCount and 0, each followed
    // by blanks up to the next print zone (zones of 14 columns start at
    // columns 1, 15, 29, ...), then GenerationFiller; then the "E" line.
    // Copy layout: maxOperations; accountCount; `reserved`, blanks up to
    // the next zone and CopyFiller; then the "E" line.
    void writeHead(ChartLayout layout, float maxOperations, float accountCount, float reserved = 0);
    // One name, fitted to 20 characters, as one line. A fitted name that
    // the reader would not give back whole (it holds a comma, or begins or
    // ends with a blank) is written between double quotes.
    void writeName(std::string_view text);
    // The "U" line between the income and the expense names.
    void writeSeparator();
    // Writes the file and puts it in place of the old one.
    void close();

private:
    void writeLine(const std::string& line);
    Disk& disk_;
    std::string fileName_;
    std::string bytes_;
    bool closed_ = false;
};

inline constexpr std::string_view GenerationFiller = " - - -  s p a z i o   d i s p o n i b i l e  - - -";
inline constexpr std::string_view CopyFiller = " - - -  s p a z i o   d i s p o n i b i l e  - - - ";

// The bytes of the head lines and "E" line of a chart in `layout`.
std::string chartHeadText(ChartLayout layout, float maxOperations, float accountCount, float reserved = 0);
// The line of one name as written (fitted, quoted when needed, CR LF).
std::string chartNameLine(std::string_view text);

}  // namespace gestiva
