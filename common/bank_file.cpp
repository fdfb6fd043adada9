// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/bank_file.h"

#include <optional>

#include "common/bank_numbers.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

constexpr std::size_t Zone = 14;
const char* const LineEnd = "\r\n";

std::string numberLine(std::initializer_list<float> values) {
    std::string line;
    std::size_t left = values.size();
    for (float v : values) {
        line += longNumber(v);
        if (--left > 0) line.append(Zone - line.size() % Zone, ' ');
    }
    return line + LineEnd;
}

// The lines of the file, without their line ends; byte 26 ends the data.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::size_t end = bytes.find('\x1a');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, stop - start));
        start = stop + 1;
        if (bytes[stop] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : lines_(splitLines(bytes)) {
        // Blank lines at the end hold no data.
        while (!lines_.empty() && lines_.back().find_first_not_of(' ') == std::string_view::npos) lines_.pop_back();
    }
    bool atEnd() const { return next_ >= lines_.size(); }
    std::string_view take() {
        if (atEnd()) raise(err::PastEnd, "bank file ends inside a record");
        return lines_[next_++];
    }

private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

// Text items of a line: separated by commas, blanks at the start skipped;
// a text beginning with a double quote runs to the next one, where two
// double quotes in a row stand for one quote of the text (how a text that
// begins with a quote is written). Items the line does not hold are empty.
std::vector<std::string> textItems(std::string_view line, std::size_t count) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (items.size() < count) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        std::string item;
        if (pos < line.size() && line[pos] == '"') {
            std::size_t from = pos + 1;
            std::size_t stop = line.size();
            for (;;) {
                const std::size_t quote = line.find('"', from);
                if (quote == std::string_view::npos) {
                    item += line.substr(from);
                    break;
                }
                item += line.substr(from, quote - from);
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    item += '"';
                    from = quote + 2;
                    continue;
                }
                stop = quote;
                break;
            }
            pos = line.find(',', stop);
        } else {
            std::size_t comma = line.find(',', pos);
            std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
            if (pos < line.size()) item = std::string(line.substr(pos, stop - pos));
            pos = comma;
        }
        items.push_back(item);
        if (pos == std::string_view::npos)
            pos = line.size();
        else
            ++pos;
    }
    return items;
}

// Number items of a line: each ends at a blank or a comma. Failure 62 when
// the line holds fewer than `count`.
std::vector<float> numberItems(std::string_view line, std::size_t count) {
    std::vector<float> values;
    std::size_t pos = 0;
    while (values.size() < count) {
        pos = line.find_first_not_of(" ,", pos);
        if (pos == std::string_view::npos) raise(err::PastEnd, "bank file line too short");
        std::size_t stop = line.find_first_of(" ,", pos);
        if (stop == std::string_view::npos) stop = line.size();
        const std::string_view item = line.substr(pos, stop - pos);
        // The long number form of a value that is not finite: no save
        // writes one, so the file is damaged.
        if (isNonFiniteText(item)) raise(err::PastEnd, "bank file number not finite");
        values.push_back(numberValue(item));
        pos = stop;
    }
    return values;
}

// A text as the text line holds it: as it is, or, when it begins with a
// double quote (which the reader would take for an opening quote), between
// double quotes with each of its quotes doubled.
std::string fileText(const std::string& text) {
    if (text.empty() || text[0] != '"') return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace

std::string bankFileText(const BankAccount& a) {
    std::string text = a.stampTime + "," + a.stampDate + LineEnd;
    // The tax percentage the file's figures were computed with, so that a
    // load offers it again (the one in memory is 30 again after the main
    // screen); before any calculation, the one in memory.
    const float taxPercent = a.appliedTaxPercent.value_or(a.taxPercent);
    text += numberLine({a.maxRows, a.reservedValue, a.debitTotal, a.creditTotal, a.grossInterest, 0.0f, a.closingRow,
                        a.rate, taxPercent});
    const int last = wholeNumber(a.closingRow) + 2;
    a.row(last);
    for (int r = 1; r <= last; ++r) {
        const Movement& m = a.row(r);
        text += fileText(m.dateText) + "," + fileText(m.description) + "," + fileText(m.side) + "," +
                fileText(m.balanceSide) + LineEnd;
        text += numberLine({m.capital, m.balanceAmount, m.valueDay, m.valueMonth, m.days});
        if (m.side == "D") text += numberLine({m.debitNumbers});
        if (m.side == "A") text += numberLine({m.creditNumbers});
    }
    return text;
}

LoadedBankFile parseBankFile(std::string_view bytes) {
    LineCursor lines(bytes);
    LoadedBankFile file;
    std::vector<std::string> stamp = textItems(lines.take(), 2);
    file.stampTime = stamp[0];
    file.stampDate = stamp[1];
    std::vector<float> head = numberItems(lines.take(), 9);
    file.maxRows = head[0];
    file.reservedValue = head[1];
    file.debitTotal = head[2];
    file.creditTotal = head[3];
    file.grossInterest = head[4];
    file.closingRow = head[6];
    file.rate = head[7];
    file.taxPercent = head[8];
    if (!isWhole(file.maxRows) || !isWhole(file.closingRow) || file.closingRow < 2 ||
        static_cast<double>(file.closingRow) + 2 > static_cast<double>(file.maxRows))
        raise(err::BadIndex, "closing rows outside the table");
    const int last = wholeNumber(file.closingRow) + 2;
    for (int r = 1; r <= last && !lines.atEnd(); ++r) {
        Movement m;
        std::vector<std::string> texts = textItems(lines.take(), 4);
        m.dateText = texts[0];
        m.description = texts[1];
        m.side = texts[2];
        m.balanceSide = texts[3];
        std::vector<float> numbers = numberItems(lines.take(), 5);
        m.capital = numbers[0];
        m.balanceAmount = numbers[1];
        m.valueDay = numbers[2];
        m.valueMonth = numbers[3];
        m.days = numbers[4];
        if (m.side == "D") m.debitNumbers = numberItems(lines.take(), 1)[0];
        if (m.side == "A") m.creditNumbers = numberItems(lines.take(), 1)[0];
        file.rows.push_back(std::move(m));
    }
    return file;
}

void putIntoAccount(BankAccount& a, LoadedBankFile&& file) {
    if (!a.tableExists) {
        a.rows.assign(static_cast<std::size_t>(wholeNumber(file.closingRow)) + 3, Movement{});
        a.tableExists = true;
        a.maxRows = file.maxRows;
    }
    a.stampTime = file.stampTime;
    a.stampDate = file.stampDate;
    a.reservedValue = file.reservedValue;
    a.debitTotal = file.debitTotal;
    a.creditTotal = file.creditTotal;
    a.grossInterest = file.grossInterest;
    a.closingRow = file.closingRow;
    a.rate = file.rate;
    a.taxPercent = file.taxPercent;
    for (std::size_t r = 0; r < file.rows.size() && r + 1 < a.rows.size(); ++r) a.rows[r + 1] = std::move(file.rows[r]);
}

}  // namespace gestiva
