// SPDX-License-Identifier: GPL-3.0-or-later
// The careful single-threaded reader the year-end summary is measured
// against: it does the summary's work on the month files and nothing else,
// written plainly. Each file is read in pieces of 128 KiB into one reused
// buffer; every field is found and every number of an operation record is
// parsed (std::from_chars, correctly rounded to single precision); the
// amounts are added up by account in single precision, in the files'
// order. It assumes well-formed files (the plain number form, as the
// ledger writes them) and makes no checks beyond that.
//
// Usage: sum_month_files ACCOUNTS LAST_SLOT FILE...
// Prints the total income and expense, then the income and expense of
// each account 1 .. ACCOUNTS, with the report's amount picture, one figure
// a line: the same figures the year-end summary prints.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/numbers.h"

namespace {

constexpr std::size_t PieceBytes = std::size_t{128} * 1024;

class FieldReader {
public:
    explicit FieldReader(std::vector<char>& buffer) : buffer_(buffer) {}

    bool open(const char* path) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = ::open(path, O_RDONLY);
        pos_ = end_ = 0;
        done_ = false;
        return fd_ >= 0;
    }
    ~FieldReader() {
        if (fd_ >= 0) ::close(fd_);
    }

    // The next field (without its CR, or CR LF), or false at the end.
    bool next(const char*& text, std::size_t& length) {
        for (;;) {
            const char* const start = buffer_.data() + pos_;
            const char* const cr = static_cast<const char*>(std::memchr(start, '\r', end_ - pos_));
            if (cr && (cr + 1 < buffer_.data() + end_ || done_)) {
                text = start;
                length = static_cast<std::size_t>(cr - start);
                pos_ = static_cast<std::size_t>(cr - buffer_.data()) + 1;
                if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
                return true;
            }
            if (done_) {
                if (pos_ == end_) return false;
                text = start;
                length = end_ - pos_;
                pos_ = end_;
                return true;
            }
            fill();
        }
    }

private:
    void fill() {
        const std::size_t left = end_ - pos_;
        std::memmove(buffer_.data(), buffer_.data() + pos_, left);
        pos_ = 0;
        end_ = left;
        if (buffer_.size() < left + PieceBytes) buffer_.resize(left + PieceBytes);
        const ssize_t got = ::read(fd_, buffer_.data() + end_, PieceBytes);
        if (got <= 0)
            done_ = true;
        else
            end_ += static_cast<std::size_t>(got);
    }

    std::vector<char>& buffer_;
    int fd_ = -1;
    std::size_t pos_ = 0, end_ = 0;
    bool done_ = false;
};

float parse(const char* text, std::size_t length) {
    const char* p = text;
    const char* const end = text + length;
    while (p < end && *p == ' ') ++p;
    float value = 0;
    std::from_chars(p, end, value);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sum_month_files ACCOUNTS LAST_SLOT FILE...\n");
        return 2;
    }
    const long accounts = std::atol(argv[1]);
    const long records = std::atol(argv[2]) + 1;
    std::vector<float> income(static_cast<std::size_t>(accounts) + 1, 0.0f);
    std::vector<float> expense(static_cast<std::size_t>(accounts) + 1, 0.0f);
    float totalIncome = 0, totalExpense = 0;
    std::vector<char> buffer;
    FieldReader in(buffer);
    const char* text = nullptr;
    std::size_t length = 0;
    for (int i = 3; i < argc; ++i) {
        if (!in.open(argv[i])) {
            std::fprintf(stderr, "sum_month_files: cannot open %s\n", argv[i]);
            return 1;
        }
        // The results, the account rows and the opening balance.
        for (long f = 0; f < 9 + 4 * accounts + 1; ++f) in.next(text, length);
        for (long r = 0; r < records; ++r) {
            if (!in.next(text, length)) break;
            (void)parse(text, length);  // date
            in.next(text, length);
            const float code = parse(text, length);
            in.next(text, length);  // note
            in.next(text, length);
            const float amount = parse(text, length);
            in.next(text, length);
            (void)parse(text, length);  // balance
            const long k = std::lrint(code);
            const bool placed = k >= 0 && k <= accounts;
            if (amount > 0) {
                totalIncome = totalIncome + amount;
                if (placed) income[static_cast<std::size_t>(k)] = income[static_cast<std::size_t>(k)] + amount;
            } else if (amount < 0) {
                totalExpense = totalExpense - amount;
                if (placed) expense[static_cast<std::size_t>(k)] = expense[static_cast<std::size_t>(k)] - amount;
            }
        }
    }
    const auto line = [](float v) { std::printf("%s\n", gestiva::formatPicture("#########,.##", v).c_str()); };
    line(totalIncome);
    line(totalExpense);
    for (long k = 1; k <= accounts; ++k) {
        line(income[static_cast<std::size_t>(k)]);
        line(expense[static_cast<std::size_t>(k)]);
    }
    return 0;
}
