// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways numberValue (numbers.h) reads a text. Month files are made
// of plain decimal texts such as « 1234.56 », «-327.63 » or « 1.234568E+07 »;
// those are read by a short path without building any string, and every
// other text by the general rule. Both give the same single-precision value
// for every text the short path accepts. Callers use numberValue; these two
// are apart so that they can be compared.

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gestiva {

// The value of a plain decimal text, or nothing when the text is not one:
// blanks, an optional sign, digits with at most one point, an optional
// exponent ("E" or "D", either case, an optional sign and one to three
// digits), blanks, and nothing else; at most 16,777,216 as the whole of its
// digits read as one number, and a power of ten, counting the point and the
// exponent, from 10^-10 to 10^10. The value is that of one rounded
// single-precision division or multiplication of two exact operands, so it
// is the nearest single-precision value, as the general rule gives.
std::optional<float> plainDecimalValue(std::string_view text);

// The same reading from `from` on, for a text whose end the caller finds:
// it stops at the first character that cannot continue a plain decimal
// text, after the blanks that follow the number, and on success moves
// `from` there. Nothing (and `from` unmoved) when what stands before that
// point is not a plain decimal text within the bounds above. The value
// stands for the whole text only when the caller's text ends there.
// (Inline: the month-file scanners read every number of a file with it.)
inline std::optional<float> readPlainDecimal(const char*& from, const char* end);
inline std::optional<float> readPlainDecimalToStopper(const char*& from);

// numberValue by its general rule, for any text.
float numberValueByGeneralRule(std::string_view text);

// The short path relies on each float operation rounding to single precision.
static_assert(FLT_EVAL_METHOD == 0);

namespace detail {
// The reading itself. Bounded: every byte is tested against `end` first.
// Not bounded: the caller promises a byte that cannot continue a plain
// decimal text (a carriage return, say) at `end` or before it, and the
// loops stop there without testing `end`.
template <bool Bounded>
[[gnu::always_inline]] inline std::optional<float> readPlainDecimalText(const char*& from, const char* end) {
    const auto inside = [end](const char* q) { return !Bounded || q < end; };
    // Powers of ten that single precision holds exactly (5^10 < 2^24).
    static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    constexpr std::uint64_t MaxExactWhole = 1u << 24;  // every whole number up to here is exact
    constexpr std::ptrdiff_t MaxDigits = 19;           // so many always fit in 64 bits
    auto digitAt = [](const char* q) { return static_cast<unsigned>(static_cast<unsigned char>(*q) - '0'); };

    const char* p = from;
    while (inside(p) && *p == ' ') ++p;
    bool negative = false;
    if (inside(p) && (*p == '-' || *p == '+')) negative = *p++ == '-';

    // The digits before and after the point, read as one whole number.
    std::uint64_t digits = 0;
    const char* const wholeStart = p;
    for (; inside(p) && digitAt(p) < 10; ++p) digits = digits * 10 + digitAt(p);
    std::ptrdiff_t count = p - wholeStart;
    int exponent = 0;  // of ten, applied to `digits`
    if (inside(p) && *p == '.') {
        const char* const fractionStart = ++p;
        for (; inside(p) && digitAt(p) < 10; ++p) digits = digits * 10 + digitAt(p);
        count += p - fractionStart;
        exponent = -static_cast<int>(p - fractionStart);
    }
    // (More digits than 64 bits hold wrap around; such a text is refused here.)
    if (count == 0 || count > MaxDigits || digits > MaxExactWhole) return std::nullopt;

    if (inside(p) && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        ++p;
        bool negativeExponent = false;
        if (inside(p) && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        const char* const exponentStart = p;
        int written = 0;
        for (; inside(p) && digitAt(p) < 10 && p - exponentStart < 4; ++p)
            written = written * 10 + static_cast<int>(digitAt(p));
        const std::ptrdiff_t exponentDigits = p - exponentStart;
        if (exponentDigits == 0 || exponentDigits > 3) return std::nullopt;
        exponent += negativeExponent ? -written : written;
    }
    if (exponent < -10 || exponent > 10) return std::nullopt;
    while (inside(p) && *p == ' ') ++p;

    const float whole = static_cast<float>(digits);
    const float value = exponent < 0 ? whole / PowersOfTen[-exponent] : whole * PowersOfTen[exponent];
    from = p;
    return negative ? -value : value;
}
}  // namespace detail

inline std::optional<float> readPlainDecimal(const char*& from, const char* end) {
    return detail::readPlainDecimalText<true>(from, end);
}

// The same reading for a text known to be followed by a byte that cannot
// continue it (a carriage return at the end of the data at the latest),
// without testing for the end: the month-file scanner's buffer ends with
// such a byte.
[[gnu::always_inline]] inline std::optional<float> readPlainDecimalToStopper(const char*& from) {
    return detail::readPlainDecimalText<false>(from, nullptr);
}

}  // namespace gestiva
