// SPDX-License-Identifier: GPL-3.0-or-later
// The floor yardstick: the least work a single thread can do for the
// year-end summary's totals, for files of the plain form the suite writes.
// Each file is read whole into one reused buffer; one look at 64 bytes
// (four SSE2 compares) finds a record's five separators; the account code
// and the amount are read as whole numbers of digits, eight at a time, the
// amount made a float by one division by an exact power of ten (so the floats are those
// the suite reads); the sums are added without branches, in the files'
// order. A record the look cannot place (longer than 64 bytes, a lone LF)
// is read field by field. It checks nothing else.
//
// Usage: floor_month_files ACCOUNTS LAST_SLOT FILE...
// Prints what sum_month_files prints: the same figures as the summary.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/numbers.h"

namespace {

constexpr std::size_t Look = 64;

// Eight bytes from `p`, the first lowest.
std::uint64_t eightBytes(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// How many of the eight bytes are digits before the first that is not.
unsigned leadingDigits(std::uint64_t word) {
    const std::uint64_t other = ((word & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u) |
                                (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u);
    return other == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(other)) / 8u;
}

// The whole number of the first `count` (0 to 8) digits of `word`, joined
// in pairs, fours and eights.
std::uint64_t digitsValue(std::uint64_t word, unsigned count) {
    const unsigned half = 32u - 4u * count;
    word = (word << half) << half;
    word = ((word & 0x0F0F0F0F0F0F0F0Fu) * 2561u) >> 8;
    word = ((word & 0x00FF00FF00FF00FFu) * 6553601u) >> 16;
    return ((word & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// The value of a plain number from `p` to its CR: blanks, a sign, at most
// eight digits before the point and eight after it, read eight at a time;
// the digits as one whole number divided once by a power of ten.
float plainValue(const char* p) {
    static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
    static constexpr std::uint64_t WholePowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    p += negative || *p == '+';
    const std::uint64_t whole = eightBytes(p);
    const unsigned wholeDigits = leadingDigits(whole);
    const bool point = p[wholeDigits] == '.';
    const std::uint64_t fraction = point ? eightBytes(p + wholeDigits + 1) : 0;
    const unsigned decimals = point ? leadingDigits(fraction) : 0;
    const std::uint64_t digits =
        digitsValue(whole, wholeDigits) * WholePowers[decimals] + digitsValue(fraction, decimals);
    const float value = static_cast<float>(digits) / PowersOfTen[decimals];
    return negative ? -value : value;
}

// The separators (CR, LF) among the 64 bytes from `p`, one bit each.
std::uint64_t separators(const char* p) {
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + std::ptrdiff_t{16} * i));
        const __m128i found =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (16 * i);
    }
#else
    for (std::size_t i = 0; i < Look; ++i) bits |= static_cast<std::uint64_t>(p[i] == '\r' || p[i] == '\n') << i;
#endif
    return bits;
}

// Past the field at `p` and its separator (CR, CR LF or LF); nullptr at the end.
const char* pastField(const char* p, const char* end) {
    while (p < end && *p != '\r' && *p != '\n') ++p;
    if (p >= end) return nullptr;
    return p + 1 + (p[0] == '\r' && p + 1 < end && p[1] == '\n');
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: floor_month_files ACCOUNTS LAST_SLOT FILE...\n");
        return 2;
    }
    const long accounts = std::atol(argv[1]);
    const long records = std::atol(argv[2]) + 1;
    // Slot accounts + 1 takes the amounts of codes outside the chart.
    std::vector<float> income(static_cast<std::size_t>(accounts) + 2, 0.0f);
    std::vector<float> expense(static_cast<std::size_t>(accounts) + 2, 0.0f);
    float totalIncome = 0, totalExpense = 0;
    std::vector<char> buffer;
    for (int i = 3; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            std::fprintf(stderr, "floor_month_files: cannot open %s\n", argv[i]);
            return 1;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        if (buffer.size() < size + Look) buffer.resize(size + Look);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, buffer.data() + got, size - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::memset(buffer.data() + got, 0, Look);  // no separator past the data
        const char* p = buffer.data();
        const char* const end = p + got;
        // The results, the account rows and the opening balance.
        for (long f = 0; p && f < 9 + 4 * accounts + 1; ++f) p = pastField(p, end);
        for (long r = 0; p && p < end && r < records; ++r) {
            float code = 0, amount = 0;
            std::uint64_t bits = separators(p);
            int at[6];
            bool placed = true;
            for (int& a : at) {
                placed = placed && bits != 0;
                a = placed ? __builtin_ctzll(bits) : 0;
                bits &= bits - 1;
            }
            if (placed && p[at[4]] == '\r' && at[5] == at[4] + 1) {
                code = plainValue(p + at[0] + 1);
                amount = plainValue(p + at[2] + 1);
                p += at[5] + 1;
            } else {
                // Field by field.
                const char* const codeAt = pastField(p, end);
                const char* const noteAt = codeAt ? pastField(codeAt, end) : nullptr;
                const char* const amountAt = noteAt ? pastField(noteAt, end) : nullptr;
                const char* const balanceAt = amountAt ? pastField(amountAt, end) : nullptr;
                if (!balanceAt) break;
                code = plainValue(codeAt);
                amount = plainValue(amountAt);
                p = pastField(balanceAt, end);
            }
            const long k = std::lrint(code);
            const auto slot = static_cast<std::size_t>(k >= 0 && k <= accounts ? k : accounts + 1);
            const float in = amount > 0 ? amount : 0.0f;
            const float out = amount < 0 ? amount : 0.0f;
            totalIncome = totalIncome + in;
            totalExpense = totalExpense - out;
            income[slot] = income[slot] + in;
            expense[slot] = expense[slot] - out;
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
