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

// numberValue by its general rule, for any text.
float numberValueByGeneralRule(std::string_view text);

// The short path relies on each float operation rounding to single precision.
static_assert(FLT_EVAL_METHOD == 0);

inline std::optional<float> readPlainDecimal(const char*& from, const char* end) {
    // Powers of ten that single precision holds exactly (5^10 < 2^24).
    static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    constexpr std::uint64_t MaxExactWhole = 1u << 24;  // every whole number up to here is exact
    constexpr std::ptrdiff_t MaxDigits = 19;           // so many always fit in 64 bits
    auto digitAt = [](const char* q) { return static_cast<unsigned>(static_cast<unsigned char>(*q) - '0'); };

    const char* p = from;
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';

    // The digits before and after the point, read as one whole number.
    std::uint64_t digits = 0;
    const char* const wholeStart = p;
    for (; p < end && digitAt(p) < 10; ++p) digits = digits * 10 + digitAt(p);
    std::ptrdiff_t count = p - wholeStart;
    int exponent = 0;  // of ten, applied to `digits`
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p < end && digitAt(p) < 10; ++p) digits = digits * 10 + digitAt(p);
        count += p - fractionStart;
        exponent = -static_cast<int>(p - fractionStart);
    }
    // (More digits than 64 bits hold wrap around; such a text is refused here.)
    if (count == 0 || count > MaxDigits || digits > MaxExactWhole) return std::nullopt;

    if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        const char* const exponentStart = p;
        int written = 0;
        for (; p < end && digitAt(p) < 10 && p - exponentStart < 4; ++p) written = written * 10 + static_cast<int>(digitAt(p));
        const std::ptrdiff_t exponentDigits = p - exponentStart;
        if (exponentDigits == 0 || exponentDigits > 3) return std::nullopt;
        exponent += negativeExponent ? -written : written;
    }
    if (exponent < -10 || exponent > 10) return std::nullopt;
    while (p < end && *p == ' ') ++p;

    const float whole = static_cast<float>(digits);
    const float value = exponent < 0 ? whole / PowersOfTen[-exponent] : whole * PowersOfTen[exponent];
    from = p;
    return negative ? -value : value;
}

}  // namespace gestiva
